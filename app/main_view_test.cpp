// The real main window, driven with the mouse on the offscreen platform.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "app/image_button.h"
#include "app/library_preview_engine.h"
#include "app/main_view.h"
#include "app/preview_panel.h"
#include "app/qt_dispatcher.h"
#include "app/qt_timers.h"
#include "app/qt_tray.h"
#include "app/skin_surface.h"
#include "app/trim_view.h"
#include "conversion/job_record.h"
#include "model/time_text.h"
#include "platform/preview_engine.h"
#include "platform/system_files.h"
#include "platform/system_processes.h"
#include "tests/support/main_view_fixture.h"
#include "tests/support/media_summary.h"

namespace {

using Window = MainViewWindow;

/// A window that previews through the real library on real timers, with one generated clip of
/// eight seconds added through the (faked) file dialog.
struct PlayingWindow {
  QtTimers clock;
  LibraryPreviewEngine library{stagedProgramFolder()};
  Window window{stagedProgramFolder(), &library, &clock};
  TempFolder media;

  explicit PlayingWindow(const std::string& clipName) {
    makeClip(media.file(clipName), {"-c:v", "mpeg4", "-c:a", "aac"}, 8.0);
    window.dialogs.files = {media.file(clipName)};
    QTest::mouseClick(window.control("bt_dvdopen"), Qt::LeftButton);
  }
};

std::string boxesOf(const FakePrompter& prompter) {
  std::string text;
  for (const auto& box : prompter.shown) text += box.kind + ": " + box.text + "\n";
  return text;
}

}  // namespace

class MainViewTest : public QObject {
  Q_OBJECT

 private slots:
  // A program folder without its layout and skin still opens, with one message for each file,
  // and draws the skin the program was built with, whose close button closes the window.
  void startsWithoutLayoutAndSkinReportingEachOnce() {
    TempFolder folder;
    for (const char* name : {"profiles.pop", "language.info", "softinfo.dat", "register.dat"}) {
      std::filesystem::copy(stagedProgramFolder() + name, folder.file(name),
                            std::filesystem::copy_options::copy_symlinks);
    }
    Window window(folder.path().string());
    QVERIFY(window.view.isVisible());
    QVERIFY(window.view.skinSurface() != nullptr);
    int layoutBoxes = 0;
    int skinBoxes = 0;
    for (const auto& box : window.prompter.shown) {
      layoutBoxes += box.text == "The program file cannot be found, please install again." ? 1 : 0;
      skinBoxes += box.text.find("skn.skn: cannot open the skin file") != std::string::npos;
    }
    QVERIFY2(layoutBoxes == 1 && skinBoxes == 1, boxesOf(window.prompter).c_str());
    QVERIFY(window.control("bt_dvdopen")->isVisible());
    window.clickSkin("mainclose");
    QTRY_VERIFY(!window.view.isVisible());
  }

  // The skin's elements reach their commands and hints by their exact names.
  void skinElementsReachTheirCommandsAndHints() {
    Window window;
    QVERIFY(window.view.skinSurface() != nullptr);
    QVERIFY2(window.prompter.shown.empty(), boxesOf(window.prompter).c_str());

    window.clickSkin("file");
    QMenu* menu = qobject_cast<QMenu*>(window.view.lastPopup());
    QVERIFY(menu != nullptr);
    QCOMPARE(menu->objectName(), QString("zm_popup_file"));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(window.view.mapFromGlobal(menu->pos()), QPoint(216, 32));
    menu->close();

    const UiElement* browse = window.core.ui.find("browse");
    QTest::mouseMove(window.view.skinSurface(),
                     QPoint(browse->bounds->left + 4, browse->bounds->top + 4));
    QCOMPARE(window.core.ui.find("hint")->text, window.core.texts().text(19));

    window.dialogs.folder = window.home.file("chosen");
    window.clickSkin("browse");
    QCOMPARE(window.dialogs.folderCaptions.size(), size_t(1));
    auto* output = qobject_cast<QLineEdit*>(window.control("ed_output"));
    QVERIFY(output->text().startsWith(QString::fromStdString(window.home.file("chosen"))));
  }

  // Ordinary controls carry the names of the core and show what the core decides.
  void controlsFollowTheCoreAndForwardTheirEvents() {
    Window window;
    auto* start = dynamic_cast<ImageButton*>(window.control("bt_start"));
    QVERIFY(start != nullptr);
    QCOMPARE(start->objectName(), QString("bt_start"));
    QVERIFY(!start->isEnabled());  // nothing to convert yet
    QVERIFY(window.control("bt_dvdopen")->isEnabled());

    QTest::mouseClick(window.control("bt_dvdopen"), Qt::LeftButton);
    QCOMPARE(window.dialogs.fileDialogsShown.size(), size_t(1));

    auto* size = qobject_cast<QComboBox*>(window.control("cb_size"));
    QCOMPARE(size->count(), int(window.core.quality.cb_size.items.size()));
    QCOMPARE(size->currentIndex(), window.core.quality.cb_size.pick);
    window.core.selectProfile(17);
    QVERIFY(!size->isEnabled());  // an audio profile has no frame size
  }

  // Two clips added through the file dialog convert with the real encoder; the percentage and
  // the fill move, and both rows finish.
  void convertsTwoClipsThroughTheWindow() {
    Window window;
    TempFolder media;
    makeClip(media.file("first clip.mp4"), {"-c:v", "mpeg4", "-c:a", "aac"}, 2.0);
    makeClip(media.file("second.avi"), {"-c:v", "mpeg4", "-c:a", "libmp3lame"}, 2.0);
    window.dialogs.files = {media.file("first clip.mp4"), media.file("second.avi")};
    window.core.selectProfile(104);
    QTest::mouseClick(window.control("bt_dvdopen"), Qt::LeftButton);
    QCOMPARE(window.core.lv.count(), 2);
    auto* list = qobject_cast<QTableView*>(window.control("lv"));
    QCOMPARE(list->model()->rowCount(), 2);
    QVERIFY(list->isVisible());

    auto* output = qobject_cast<QLineEdit*>(window.control("ed_output"));
    output->clear();
    QTest::keyClicks(output, QString::fromStdString(window.home.file("out")));
    int widest = 0;
    std::set<std::string> statuses;
    window.core.ui.observers.add([&](const std::string& name) {
      if (name == "convertpos") widest = std::max(widest, window.core.ui.find(name)->bounds->width);
    });
    window.core.lv.observers.add([&](const JobListChange& change) {
      if (change.kind == JobListChange::Kind::Cell && change.column == kColumnStatus)
        statuses.insert(window.core.lv.cell(change.first, kColumnStatus));
    });
    QTest::mouseClick(window.control("bt_start"), Qt::LeftButton);
    QVERIFY(window.core.batch.converting);
    QVERIFY(!window.control("bt_start")->isEnabled());
    QTRY_VERIFY2_WITH_TIMEOUT(
        !window.core.batch.converting,
        (window.core.lv.cell(0, kColumnStatus) + " / " + window.core.lv.cell(1, kColumnStatus) +
         " / " + window.core.ui.find("hint")->text + " / " + boxesOf(window.prompter))
            .c_str(),
        60000);
    QVERIFY2(window.prompter.shown.empty(), boxesOf(window.prompter).c_str());
    QCOMPARE(window.core.lv.cell(0, kColumnStatus), std::string("Finish"));
    QCOMPARE(window.core.lv.cell(1, kColumnStatus), std::string("Finish"));
    QCOMPARE(list->model()->index(1, kColumnStatus).data().toString(), QString("Finish"));
    QVERIFY(widest > 0);
    QVERIFY(std::any_of(statuses.begin(), statuses.end(),
                        [](const std::string& status) { return status.ends_with('%'); }));
    for (const char* name : {"first clip.avi", "second.avi"}) {
      QCOMPARE(mediaValue(window.home.file("out/") + name, "stream=codec_name", "v:0"),
               std::string("mpeg4"));
    }
  }

  // Catches a paused batch that looks like a running one, and a failed row that does not say
  // why where the pointer rests on it.
  void aPausedBatchSaysContinueAndAFailedRowTellsWhy() {
    Window window;
    TempFolder media;
    const QString longTitle(251, QChar('n'));
    makeClip(media.file("long.mp4"), {"-c:v", "mpeg4", "-c:a", "aac"}, 30.0, true, true, "320x240");
    makeClip(media.file("first.mp4"), {"-c:v", "mpeg4", "-c:a", "aac"}, 1.0);
    std::filesystem::copy_file(media.file("first.mp4"),
                               media.file(longTitle.toStdString() + ".mp4"));
    window.core.selectProfile(104);
    window.dialogs.files = {media.file("long.mp4")};
    QTest::mouseClick(window.control("bt_dvdopen"), Qt::LeftButton);
    window.core.ed_outputChange(window.home.file("out"));
    auto* pause = qobject_cast<QAbstractButton*>(window.control("bt_pause"));
    auto* list = qobject_cast<QTableView*>(window.control("lv"));
    QCOMPARE(pause->text(), QString("Pause"));

    QTest::mouseClick(window.control("bt_start"), Qt::LeftButton);
    QVERIFY(window.core.session().encoderActive());
    QTest::mouseClick(pause, Qt::LeftButton);
    QCOMPARE(pause->text(), QString("Continue"));
    QVERIFY2(list->model()->index(0, kColumnStatus).data().toString().endsWith("% (paused)"),
             qPrintable(list->model()->index(0, kColumnStatus).data().toString()));
    QTest::mouseClick(pause, Qt::LeftButton);
    QCOMPARE(pause->text(), QString("Pause"));
    QVERIFY(!list->model()->index(0, kColumnStatus).data().toString().contains("paused"));
    QTest::mouseClick(window.control("Bt_Convertstop"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window.core.session().encoderActive(), 10000);

    window.core.lv.checkAll(false);
    window.dialogs.files = {media.file("first.mp4"), media.file(longTitle.toStdString() + ".mp4")};
    QTest::mouseClick(window.control("bt_dvdopen"), Qt::LeftButton);
    QCOMPARE(window.core.lv.count(), 3);
    std::filesystem::create_directories(window.home.file("out"));
    std::ofstream(window.home.file("out/" + longTitle.toStdString() + ".avi")) << "taken";
    QTest::mouseClick(window.control("bt_start"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window.core.batch.converting, 60000);
    QCOMPARE(window.core.lv.cell(1, kColumnStatus), std::string("Finish"));
    QCOMPARE(window.core.lv.cell(2, kColumnStatus), std::string("Error"));
    const QString tooltip = list->model()->index(2, kColumnTitle).data(Qt::ToolTipRole).toString();
    QVERIFY2(tooltip.contains("File name too long"), qPrintable(tooltip));
    QCOMPARE(list->model()->index(1, kColumnTitle).data(Qt::ToolTipRole).toString(),
             QString("first"));
    QCOMPARE(window.prompter.shown.size(), size_t(1));
    QCOMPARE(window.prompter.shown[0].kind, std::string("information"));
    QVERIFY(window.control("bt_start")->isEnabled());
  }

  // "Run Background" hides the window (minimises it where the desktop has no notification
  // area, as the offscreen platform has none); the icon's left click brings it back without
  // running the start-up sequence again.
  void runsInTheBackgroundAndComesBackWithoutAReload() {
    QtDispatcher dispatcher;
    SystemProcesses processes(dispatcher);
    SystemFiles files;
    FakeShell shell;
    FakeSleepInhibitor awake;
    FakeNotifier notifier;
    FakePrompter prompter;
    FakeDialogs dialogs;
    QtTray tray{QIcon()};
    FakeTimers timers;
    NullPreviewEngine preview;
    Tfm_main core(Seams{dispatcher, processes, files, shell, prompter, dialogs, tray, timers,
                        preview, awake, notifier},
                  programPathsFor(stagedProgramFolder(), "videoconverter"), UserFolders{},
                  Persistence::None);
    MainView view(core);
    tray.attach(view, [&core] { core.TrayIconMessage(TrayMouse::LeftButtonUp); });
    view.show();
    QTRY_VERIFY(view.isVisible());
    core.selectProfile(17);
    core.Skin1Click("file");
    auto* menu = qobject_cast<QMenu*>(view.lastPopup());
    QVERIFY(menu != nullptr);
    QAction* background = menu->findChild<QAction*>("RunBackground1");
    QVERIFY(background != nullptr);
    background->trigger();
    QTRY_VERIFY(view.isMinimized() || !view.isVisible());
    core.TrayIconMessage(TrayMouse::LeftButtonUp);
    QTRY_VERIFY(view.isVisible() && !view.isMinimized());
    QCOMPARE(core.currentProfile.number, 17);  // the start-up did not run again
  }

  // Closing during a conversion asks; No keeps the window and the batch, Yes stops it.
  void closingDuringAConversionAsksFirst() {
    Window window;
    TempFolder media;
    makeClip(media.file("clip.mp4"), {"-c:v", "mpeg4", "-c:a", "aac"}, 30.0, true, true, "160x120");
    window.core.selectProfile(104);
    window.dialogs.files = {media.file("clip.mp4")};
    QTest::mouseClick(window.control("bt_dvdopen"), Qt::LeftButton);
    window.core.ed_outputChange(window.home.file("out"));
    QTest::mouseClick(window.control("bt_start"), Qt::LeftButton);
    QVERIFY(window.core.batch.converting);
    window.prompter.answers = {Answer::No};
    window.view.close();
    QVERIFY(window.view.isVisible());
    QVERIFY(window.core.batch.converting);
    window.prompter.answers = {Answer::Yes};
    window.clickSkin("mainclose");
    QVERIFY(!window.view.isVisible());
    QCOMPARE(window.core.lv.cell(0, kColumnStatus), std::string("Stop"));
    QTRY_VERIFY_WITH_TIMEOUT(!window.core.session().encoderActive(), 10000);
  }

  // The picker opens from the skin, follows the mouse and selects with a click; the lists and
  // the estimates follow the new profile.
  void pickerFollowsTheMouseAndSelects() {
    Window window;
    window.core.selectProfile(1);
    Toriginalinfo info;
    info.resolution = "1280x720";
    info.duration = "00:01:30";
    info.videobit = "2000";
    info.audiobit = "128";
    JobRow job;
    job.cells = {
        "clip", "1280x720", "00:01:30",
        estimatedOutputSize(info, window.core.currentProfile, selectionOf(window.core.quality)),
        "Status"};
    window.core.lv.append(job, info, TimeWindow{90, 0, 90});
    auto* list = dynamic_cast<QTableView*>(window.control("lv"));
    const auto sizeCell = [list] {
      return list->model()->index(0, kColumnOutputSize).data().toString();
    };
    const QString sizeBefore = sizeCell();

    const auto pointAt = [&window](const char* name) {
      QWidget* picture = window.control(name);
      QVERIFY(picture != nullptr && picture->isVisible());
      QTest::mouseMove(picture, picture->rect().center());
    };
    window.clickSkin("profiles");
    QWidget* column = window.control("pl_main");
    QTRY_VERIFY(column != nullptr && column->isVisible());
    QVERIFY(window.control("pl_video1")->isVisible());
    QVERIFY(column->geometry().bottom() < window.view.height());

    // A group button opens its nested panel beside the first page.
    pointAt("btim_4");
    QTRY_VERIFY(window.control("pl_mp4")->isVisible());
    QCOMPARE(window.control("pl_mp4")->x(), window.control("pl_video1")->geometry().right() + 1);
    pointAt("btim_120");
    QTRY_COMPARE(window.core.picker.highlightedProfile, 120);
    QWidget* button = window.control("btim_120");
    QCOMPARE(button->size(), QSize(311, 48));
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QCOMPARE(window.core.currentProfile.number, 120);
    QTRY_VERIFY(!column->isVisible());
    QCOMPARE(window.core.ui.find("profilestext")->text,
             std::string("MP4 - MPEG4 Video Excellent(*.mp4)"));
    auto* sizes = dynamic_cast<QComboBox*>(window.control("cb_size"));
    QCOMPARE(sizes->count(), int(window.core.quality.cb_size.items.size()));
    QCOMPARE(sizes->currentText().toStdString(),
             window.core.quality.cb_size.items[size_t(window.core.quality.cb_size.pick)]);
    QVERIFY(sizeCell() != sizeBefore);

    // A device category opens its panel under the mouse.
    window.clickSkin("profiles");
    QTRY_VERIFY(column->isVisible());
    pointAt("img_ipod");
    QTRY_VERIFY(window.control("pl_ipod")->isVisible());
    QVERIFY(!dynamic_cast<QLabel*>(window.control("img_ipod"))->pixmap().isNull());
    pointAt("btim_33");
    QTest::mouseClick(window.control("btim_33"), Qt::LeftButton);
    QCOMPARE(window.core.currentProfile.number, 33);
    QVERIFY(!window.core.quality.cb_size.enabled);  // an audio profile has no frame size
    QVERIFY(!dynamic_cast<QComboBox*>(window.control("cb_size"))->isEnabled());

    // The category of today's formats lies under the thirteen, the column grown to hold it; it
    // opens its panel under the mouse, and a click there picks H.265 at 1280x720.
    window.clickSkin("profiles");
    QTRY_VERIFY(column->isVisible());
    QWidget* modern = window.control("img_modern");
    QCOMPARE(modern->y(), window.control("img_animation")->geometry().bottom() + 1);
    QVERIFY(modern->geometry().bottom() < window.control("Image3")->y());
    QVERIFY(column->geometry().bottom() < window.view.height());
    pointAt("img_modern");
    QTRY_VERIFY(window.control("pl_modern")->isVisible());
    QVERIFY(!window.control("pl_ipod")->isVisible());
    pointAt("btim_133");
    QTRY_COMPARE(window.core.picker.highlightedProfile, 133);
    QWidget* hevc = window.control("btim_133");
    QTest::mouseClick(hevc, Qt::LeftButton, {}, hevc->rect().center());
    QCOMPARE(window.core.currentProfile.number, 133);
    QTRY_VERIFY(!column->isVisible());
    QCOMPARE(window.core.ui.find("profilestext")->text,
             std::string("MP4 - H.265/HEVC Video(*.mp4)"));
    QTRY_VERIFY(sizes->isEnabled());
    QCOMPARE(sizes->currentText(), QString("1280x720(720P)"));
    QVERIFY2(window.prompter.shown.empty(), boxesOf(window.prompter).c_str());
  }

  // A job previews inside the panel through the real library: pictures arrive at the panel's
  // size, the time counts, dragging the bar seeks, and stop ends it.
  void previewsAJobInThePanel() {
    PlayingWindow playing("clip.mp4");
    Window& window = playing.window;
    QCOMPARE(window.core.lv.count(), 1);
    window.core.lv.selectOnly(0);
    window.core.lvClick();
    QCOMPARE(window.core.ui.find("alltime")->text, std::string("00:00:08"));

    QTest::mouseClick(window.control("bt_play"), Qt::LeftButton);
    QVERIFY(window.core.preview.active);
    auto* panel = dynamic_cast<PreviewPanelView*>(window.control("pl_play"));
    QTRY_VERIFY_WITH_TIMEOUT(!panel->picture().isNull(), 5000);
    QCOMPARE(panel->picture().size(), panel->size());
    const auto shown = [&window] { return window.core.ui.find("play_time")->text; };
    QTRY_VERIFY_WITH_TIMEOUT(shown() >= "00:00:01", 5000);
    QVERIFY(window.control("bt_playstop")->isEnabled());

    // Drag the bar to three quarters with the mouse: the time follows the bar, and the
    // playback goes on from there.
    const Rect bar = *window.core.ui.find("play_bar")->bounds;
    const QPoint start(bar.left + 2, bar.top + bar.height / 2);
    const QPoint end(bar.left + bar.width * 3 / 4, start.y());
    QTest::mousePress(window.view.skinSurface(), Qt::LeftButton, {}, start);
    QTest::mouseMove(window.view.skinSurface(), end);
    QVERIFY(window.core.preview.dragging);
    QTest::mouseRelease(window.view.skinSurface(), Qt::LeftButton, {}, end);
    QVERIFY(!window.core.preview.dragging);
    QVERIFY(window.core.ui.find("play_bar")->position > 5000);
    QTRY_VERIFY_WITH_TIMEOUT(PreviewController::position() >= 5.0, 5000);

    QTest::mouseClick(window.control("bt_playstop"), Qt::LeftButton);
    QVERIFY(!window.core.preview.active);
    QCOMPARE(window.core.lv.cell(0, kColumnStatus), std::string("Stop"));
    QCOMPARE(shown(), std::string("00:00:00"));
    QVERIFY(!panel->isVisible());
    QVERIFY2(window.prompter.shown.empty(), boxesOf(window.prompter).c_str());
  }

  // Paused, the time shown and the still image saved are those of the picture on the panel,
  // through the real library and the real encoder.
  void aPausedPictureIsTheTimeShownAndTheImageSaved() {
    QtTimers clock;
    LibraryPreviewEngine library{stagedProgramFolder()};
    Window window{stagedProgramFolder(), &library, &clock};
    TempFolder media;
    makeCountingClip(media.file("counting.mp4"), 5.0);
    window.dialogs.files = {media.file("counting.mp4")};
    QTest::mouseClick(window.control("bt_dvdopen"), Qt::LeftButton);
    QCOMPARE(window.core.lv.count(), 1);
    window.core.ed_outputChange(window.home.file("stills"));
    window.core.lv.selectOnly(0);
    window.core.lvClick();

    QTest::mouseClick(window.control("bt_play"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(PreviewController::position() >= 2.2, 5000);
    window.clickSkin("pause");
    QVERIFY(window.core.preview.paused);
    auto* panel = dynamic_cast<PreviewPanelView*>(window.control("pl_play"));
    const auto pictureTime = [panel] {
      const QImage picture = panel->picture();
      return picture.isNull() ? -1.0 : countedTime(picture.pixel(picture.rect().center()));
    };
    QTRY_COMPARE_WITH_TIMEOUT(PreviewController::position(), pictureTime(), 2000);
    const double shown = pictureTime();
    QTRY_COMPARE(window.core.ui.find("play_time")->text,
                 hhmmssFromSeconds(static_cast<int64_t>(shown)));

    QTest::mouseClick(window.control("bt_images"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window.core.session().encoderActive(), 20000);
    QVERIFY2(window.prompter.shown.empty(), boxesOf(window.prompter).c_str());
    QCOMPARE(window.core.job.startopt, " -ss " + secondsText(shown));
    QCOMPARE(countedTime(centrePixelOf(window.home.file("stills/counting.bmp"))), shown);
    QTest::mouseClick(window.control("bt_playstop"), Qt::LeftButton);
    QVERIFY(!window.core.preview.active);
  }

  // A preview begins on a black panel: the picture of the one before never shows, not even
  // when the next file cannot be played.
  void aNewPreviewNeverShowsThePictureBefore() {
    PlayingWindow playing("first.mp4");
    Window& window = playing.window;
    const std::string second = playing.media.file("second.mp4");
    makeClip(second, {"-c:v", "mpeg4"}, 2.0);
    window.dialogs.files = {second};
    QTest::mouseClick(window.control("bt_dvdopen"), Qt::LeftButton);
    QCOMPARE(window.core.lv.count(), 2);
    std::ofstream(second, std::ios::trunc) << "no longer a video";

    window.core.lv.selectOnly(0);
    window.core.lvClick();
    QTest::mouseClick(window.control("bt_play"), Qt::LeftButton);
    auto* panel = dynamic_cast<PreviewPanelView*>(window.control("pl_play"));
    QTRY_VERIFY_WITH_TIMEOUT(!panel->picture().isNull(), 5000);

    // The step's preview begins after the stopped one's grace: each time the panel shows
    // again, it shows empty.
    std::vector<bool> shownEmpty;
    const int watch = window.core.ui.observers.add([&](const std::string& name) {
      if (name == "pl_play" && panel->isVisible()) shownEmpty.push_back(panel->picture().isNull());
    });
    QTest::mouseClick(window.control("bt_next"), Qt::LeftButton);
    QCOMPARE(window.core.preview.currentIndex, 1);
    QTRY_VERIFY_WITH_TIMEOUT(!shownEmpty.empty(), 5000);
    QVERIFY(panel->picture().isNull());
    QTRY_VERIFY_WITH_TIMEOUT(!window.core.preview.active, 5000);  // nothing to play
    window.core.ui.observers.remove(watch);
    QCOMPARE(shownEmpty, std::vector<bool>(shownEmpty.size(), true));
    QVERIFY(panel->picture().isNull());
    QVERIFY(!panel->isVisible());
  }

  // The trim window opens on the job the user clicked in the main list.
  void theTrimWindowOpensOnTheClickedJob() {
    Window window;
    for (const char* title : {"first", "second", "third"}) {
      JobRow row;
      row.cells = {title, "320x240", "00:01:40", "", "Status"};
      Toriginalinfo info;
      info.filename = std::string("/media/") + title + ".mp4";
      info.duration = "00:01:40";
      window.core.lv.append(row, info, TimeWindow{100, 0, 100});
    }
    window.core.lv.setTrimEnd(2, 50);
    auto* list = qobject_cast<QTableView*>(window.control("lv"));
    const QRect third = list->visualRect(list->model()->index(2, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
    QCOMPARE(window.core.lv.firstSelected(), 2);

    QList<int> selected;
    std::string end;
    QTimer::singleShot(100, [&] {
      TrimView* trim = window.view.trimView();
      QVERIFY(trim != nullptr);
      for (const QModelIndex& row : trim->list()->selectionModel()->selectedRows()) {
        selected << row.row();
      }
      end = window.core.cutterUi.find("cut_end_time")->text;
      trim->reject();
    });
    QTest::mouseClick(window.control("bt_cut"), Qt::LeftButton);
    QCOMPARE(selected, QList<int>{2});
    QCOMPARE(end, std::string("00:00:50"));
    QCOMPARE(window.core.preview.currentIndex, 2);
  }

  // The trim window plays a job on its own panel, takes a start and an end from the shown
  // time, and on closing the job's length becomes the kept part, which the conversion keeps.
  void trimsAJobAndConvertsThePart() {
    PlayingWindow playing("holiday.mp4");
    Window& window = playing.window;
    QCOMPARE(window.core.lv.count(), 1);
    window.core.selectProfile(104);

    // The trim window is modal and plays on this thread, so what the user does there is
    // scheduled before it opens.
    const auto clickTrim = [&window](const char* element) {
      TrimView* trim = window.view.trimView();
      QVERIFY(trim != nullptr && trim->surface() != nullptr);
      const Rect box = *window.core.cutterUi.find(element)->bounds;
      QTest::mouseClick(trim->surface(), Qt::LeftButton, {},
                        QPoint(box.left + box.width / 2, box.top + box.height / 2));
    };
    std::string begin;
    std::string end;
    bool pictured = false;
    QTimer::singleShot(300, [&] { clickTrim("play"); });
    QTimer::singleShot(2500, [&] {
      clickTrim("begin");
      begin = window.core.cutterUi.find("cut_begin_time")->text;
      pictured = !window.view.trimView()->panel()->picture().isNull();
    });
    QTimer::singleShot(5000, [&] {
      clickTrim("end");
      end = window.core.cutterUi.find("cut_end_time")->text;
    });
    QTimer::singleShot(5500, [&] { clickTrim("cutclose"); });
    // However it went, the window does not stay open.
    QTimer::singleShot(20000, [&] {
      if (window.view.trimView() != nullptr) window.view.trimView()->reject();
    });
    QTest::mouseClick(window.control("bt_cut"), Qt::LeftButton);

    QVERIFY(window.view.trimView() == nullptr);
    QVERIFY(pictured);
    QVERIFY(!window.core.preview.active);
    QVERIFY2(window.prompter.shown.empty(), boxesOf(window.prompter).c_str());
    const int kept = secondsFromHhmmss(end) - secondsFromHhmmss(begin);
    QVERIFY2(kept >= 1, (begin + " to " + end).c_str());
    QCOMPARE(window.core.lv.cell(0, kColumnTime), hhmmssFromSeconds(kept));
    QCOMPARE(window.core.lv.window(0).startseconds, secondsFromHhmmss(begin));

    auto* output = qobject_cast<QLineEdit*>(window.control("ed_output"));
    output->setText(QString::fromStdString(window.home.file("out")));
    window.core.ed_outputChange(window.home.file("out"));
    QTest::mouseClick(window.control("bt_start"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window.core.batch.converting, 60000);
    QCOMPARE(window.core.lv.cell(0, kColumnStatus), std::string("Finish"));
    const double converted =
        std::stod(mediaValue(window.home.file("out/holiday.avi"), "format=duration"));
    QVERIFY2(std::abs(converted - kept) < 0.6, std::to_string(converted).c_str());
  }
};

QTEST_MAIN(MainViewTest)
#include "main_view_test.moc"
