// Renders the main window offscreen into PNG files, one per state a user meets:
//
//   screenshots OUT_FOLDER
//
// empty.png, three_jobs.png, converting.png, paused.png, rename.png, menu.png, picker.png,
// picker_ipod.png, picker_modern.png, preview.png, edition_ipod.png, properties.png,
// trim_third_row.png, trim.png, settings.png, folder_chooser.png, shutdown_countdown.png. The
// window runs from the staged program folder beside this tool's build, with its real skin, layout
// and bitmaps; the jobs are put in directly, so no media is needed.

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "app/library_preview_engine.h"
#include "app/look.h"
#include "app/main_view.h"
#include "app/qt_dialogs.h"
#include "app/qt_dispatcher.h"
#include "app/qt_timers.h"
#include "app/shutdown_countdown.h"
#include "app/trim_view.h"
#include "conversion/job_record.h"
#include "conversion/progress_text.h"
#include "platform/inert_seams.h"
#include "platform/system_files.h"
#include "platform/system_processes.h"
#include "shell/control_registry.h"
#include "shell/job_status_text.h"
#include "shell/pause_captions.h"
#include "shell/program_paths.h"

namespace {

/// A job as the intake puts it: probed, checked, with its estimated output size.
void putJob(Tfm_main& window, const char* title, const char* size, const char* time) {
  Toriginalinfo info;
  info.filename = std::string("/home/user/Videos/") + title + ".mp4";
  info.resolution = size;
  info.duration = time;
  info.videobit = "2500";
  info.audiobit = "128";
  JobRow row;
  row.cells = {title, size, time,
               estimatedOutputSize(info, window.currentProfile, selectionOf(window.quality)),
               "Status"};
  row.checked = true;
  window.lv.append(row, info, TimeWindow{90, 0, 90});
  window.ui.update(kJobList, [](UiElement& element) { element.visible = true; });
}

bool save(QWidget& widget, const QString& path) {
  QApplication::processEvents();
  const bool saved = widget.grab().save(path);
  std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
  return saved;
}

/// The window with an open pop-up menu drawn where it opened.
bool saveWithMenu(MainView& view, const QString& path) {
  QApplication::processEvents();
  QImage image = view.grab().toImage();
  if (QWidget* menu = view.lastPopup()) {
    QPainter painter(&image);
    painter.drawPixmap(view.mapFromGlobal(menu->pos()), menu->grab());
  }
  const bool saved = image.save(path);
  std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("SDL_AUDIODRIVER", "dummy");
  QApplication application(argc, argv);
  applyLook(application);
  if (argc != 2) {
    std::fprintf(stderr, "usage: screenshots OUT_FOLDER\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out);
  const ProgramPaths paths = programPathsFor(VC_BIN_DIR, "videoconverter");

  QtDispatcher dispatcher;
  SystemProcesses processes(dispatcher);
  SystemFiles files;
  InertShell shell;
  InertSleepInhibitor awake;
  NoNotifier notifier;
  StderrPrompter prompter("information");
  QtDialogs dialogs;
  NoTray tray;
  QtTimers timers;
  LibraryPreviewEngine preview(
      VC_BIN_DIR, [](const std::string& why) { std::fprintf(stderr, "%s\n", why.c_str()); });
  Tfm_main window(Seams{dispatcher, processes, files, shell, prompter, dialogs, tray, timers,
                        preview, awake, notifier},
                  paths, UserFolders{"/home/user/", ""}, Persistence::None);
  MainView view(window);
  view.show();
  window.ed_outputChange("/home/user/My Video/");
  // Without a settings file the highlighted category is the settings' default, as at a first
  // start.
  window.picker.highlightedCategory = 1;
  window.selectProfile(104);

  bool ok = save(view, out + "/empty.png");
  putJob(window, "Holiday at the sea", "1920x1080", "00:03:12");
  putJob(window, "Show.S01E01", "1280x720", "00:42:05");
  putJob(window, "interview take 2", "640x480", "00:12:48");
  window.lv.selectOnly(0);
  window.lvClick();
  ok = save(view, out + "/three_jobs.png") && ok;

  window.batch.setConverting(true);
  window.batch.setCurrentRow(1);
  window.lv.setCell(0, kColumnStatus, jobStatusText(JobStatus::Finish, 0));
  window.lv.setCell(1, kColumnStatus, jobStatusText(JobStatus::Running, 4820));
  window.showProgress(
      4820,
      "frame= 2750 fps=118 q=4.0 size= 6144kB time=00:20:17.04 bitrate=1241.6kbits/s speed=5.1x");
  ok = save(view, out + "/converting.png") && ok;
  // The same batch halted: the pause button offers to continue, the row says it is paused.
  showBatchPaused(window.ui, true);
  window.lv.setCell(1, kColumnStatus, jobStatusText(JobStatus::Paused, 4820));
  ok = save(view, out + "/paused.png") && ok;
  showBatchPaused(window.ui, false);
  // Two files at once: each row shows its own percentage, the bar and the hint the batch's.
  window.batch.setCurrentRow(2);
  window.lv.setCell(1, kColumnStatus, jobStatusText(JobStatus::Running, 6310));
  window.lv.setCell(2, kColumnStatus, jobStatusText(JobStatus::Running, 2275));
  const TimeLeft left{95.0, 610.0};
  window.lv.setNote(1, timeLeftSummary(left));
  window.showProgress(4135, progressLine(BatchProgress{4135, "", 2, left}));
  ok = save(view, out + "/two_at_once.png") && ok;
  window.lv.setNote(1, "");
  window.lv.setCell(1, kColumnStatus, "");
  window.lv.setCell(2, kColumnStatus, "");
  window.batch.setConverting(false);
  window.batch.setCurrentRow(3);
  window.showProgress(0, "");

  // Renaming a row of a longer list that is scrolled a little; afterwards the list is as
  // before.
  const int firstExtra = window.lv.count();
  for (int episode = 2; episode <= 13; ++episode) {
    const std::string title =
        "Show.S01E" + std::string(episode < 10 ? "0" : "") + std::to_string(episode);
    putJob(window, title.c_str(), "1280x720", "00:42:05");
  }
  if (auto* list = qobject_cast<QTableView*>(view.control(kJobList))) {
    QApplication::processEvents();  // the scroll range follows the new rows
    list->verticalScrollBar()->setValue(4);
  }
  window.lv.selectOnly(9);
  window.lvClick();
  window.click(controlFor(ControlKind::MenuEntry, Action::Rename));
  if (auto* rename = qobject_cast<QLineEdit*>(view.control(kRenameBox))) {
    rename->end(false);
    rename->insert(" (final cut)");
  }
  ok = save(view, out + "/rename.png") && ok;
  window.edt_titKeyUp(Key::Escape);
  for (int row = firstExtra; row < window.lv.count(); ++row) window.lv.setSelected(row, true);
  window.lv.removeSelected();
  window.lv.selectOnly(0);
  window.lvClick();

  window.Skin1Click("file");
  ok = saveWithMenu(view, out + "/menu.png") && ok;
  if (QWidget* menu = view.lastPopup()) menu->close();

  // The profile picker: open at the loaded profile (a nested AVI profile), a row under the
  // mouse; then another category with one of its rows under the mouse.
  window.Skin1Click("profiles");
  window.picker.mouseMove("btim_105");
  ok = save(view, out + "/picker.png") && ok;
  window.picker.mouseMove("img_ipod");
  window.picker.mouseMove("btim_30");
  ok = save(view, out + "/picker_ipod.png") && ok;
  window.picker.mouseMove("img_modern");
  window.picker.mouseMove("btim_135");
  ok = save(view, out + "/picker_modern.png") && ok;
  window.picker.close();

  // A preview playing in the panel: a generated clip is added, selected and played for two
  // seconds.
  QTemporaryDir media;
  const QString clip = media.filePath("Sunset over the bay.mp4");
  const int made = QProcess::execute(
      "ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "testsrc2=size=640x360:rate=25:duration=10",
                 "-f", "lavfi", "-i", "sine=frequency=440:duration=10", "-c:v", "mpeg4", "-c:a",
                 "aac", "-y", clip});
  if (made == 0 && window.addSources({clip.toStdString()}).added == 1) {
    window.lv.selectOnly(window.lv.count() - 1);
    window.lvClick();
    window.click(controlFor(ControlKind::ImageButton, Action::Play));
    QEventLoop wait;
    QTimer::singleShot(2500, &wait, &QEventLoop::quit);
    wait.exec();
    ok = save(view, out + "/preview.png") && ok;
    window.click(controlFor(ControlKind::ImageButton, Action::StopPlay));
  } else {
    std::fprintf(stderr, "no clip to preview\n");
    ok = false;
  }

  // The iPod edition: its own title, default profile and single panel.
  {
    Tfm_main edition(Seams{dispatcher, processes, files, shell, prompter, dialogs, tray, timers,
                           preview, awake, notifier},
                     programPathsFor(VC_BIN_DIR, "ipod-converter"), UserFolders{"/home/user/", ""},
                     Persistence::None);
    MainView editionView(edition);
    editionView.show();
    edition.ed_outputChange("/home/user/My Video/");
    edition.picker.highlightedCategory = 3;
    edition.selectProfile(27);
    edition.Skin1Click("profiles");
    edition.picker.mouseMove("btim_29");
    ok = save(editionView, out + "/edition_ipod.png") && ok;
  }

  // The modal dialogs: pictured once they have settled, then closed with Cancel.
  dialogs.setParent(&view);
  const auto pictureModal = [&](const QString& path) {
    QTimer::singleShot(600, [&, path] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (dialog == nullptr) {
        std::fprintf(stderr, "no dialog for %s\n", qPrintable(path));
        ok = false;
        return;
      }
      ok = save(*dialog, path) && ok;
      dialog->close();
    });
  };
  pictureModal(out + "/properties.png");
  window.click(controlFor(ControlKind::ImageButton,
                          Action::Properties));  // the previewed clip is still selected
  // The trim window opened on the third job, the one selected in the main list.
  window.lv.selectOnly(2);
  window.lvClick();
  QTimer::singleShot(600, [&] {
    if (TrimView* trim = view.trimView()) {
      ok = save(*trim, out + "/trim_third_row.png") && ok;
    } else {
      std::fprintf(stderr, "no trim window\n");
      ok = false;
    }
    window.Skin1Click("cutclose");
  });
  window.click(controlFor(ControlKind::ImageButton, Action::Trim));
  window.lv.selectOnly(window.lv.count() - 1);
  window.lvClick();
  // The trim window plays its job on the user-interface thread; it is pictured while it plays,
  // then closed with its own close button.
  QTimer::singleShot(300, [&] {
    window.trimWindow().lvClick(window.lv.count() - 1);
    window.Skin1Click("play");
  });
  QTimer::singleShot(2500, [&] {
    if (TrimView* trim = view.trimView()) {
      ok = save(*trim, out + "/trim.png") && ok;
    } else {
      std::fprintf(stderr, "no trim window\n");
      ok = false;
    }
    window.Skin1Click("cutclose");
  });
  window.click(controlFor(ControlKind::ImageButton, Action::Trim));
  pictureModal(out + "/settings.png");
  window.click(controlFor(ControlKind::MenuEntry, Action::Settings));
  pictureModal(out + "/folder_chooser.png");
  window.Skin1Click("browse");
  // The countdown before a shutdown, with Cancel as the focused default.
  pictureModal(out + "/shutdown_countdown.png");
  ShutdownCountdown(&view, 30).exec();
  return ok ? 0 : 1;
}
