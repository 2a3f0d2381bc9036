// The window killed with SIGKILL in the middle of a batch, and started again: its list comes
// back. The test program plays both parts: run with kConvertRole it is the window that converts
// (a separate process, so that it can be killed), otherwise it is the test, which starts that
// window, kills it and then shows the list again in a window of its own.

#include <QApplication>
#include <QProcess>
#include <QTableView>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "app/command_line.h"
#include "app/main_view.h"
#include "app/qt_dispatcher.h"
#include "app/qt_timers.h"
#include "platform/preview_engine.h"
#include "platform/system_files.h"
#include "platform/system_processes.h"
#include "platform/user_folders.h"
#include "shell/kept_list.h"
#include "tests/support/fake_seams.h"
#include "tests/support/window_fixture.h"

namespace {

/// The first argument that makes this program the converting window: then come the output
/// folder and the sources.
constexpr std::string_view kConvertRole = "--convert-in-window";

/// The sources in the order of the list: a clip that finishes at once, a long one that is
/// still converting when the window is killed, one that is trimmed, and one left unchecked.
/// Their names hold blanks, quotes, "$", letters beyond ASCII and a leading "-".
const char* const kSources[] = {"first clip.mp4", "long $clip 東京.mp4", "-third 'clip'.mp4",
                                "fourth.mp4"};
constexpr int kLongRow = 1;
constexpr int kTrimmedRow = 2;
constexpr int kUncheckedRow = 3;

/// The converting window: the program's own seams where they matter to the kept list (the
/// processes, the files, timers on the event loop) and silent fakes for what a person answers.
/// It adds the sources as the command line does, trims and unchecks as the user would and
/// clicks Start; it runs until it is killed.
int convertInWindow(const QStringList& arguments) {
  QtDispatcher dispatcher;
  SystemProcesses processes(dispatcher);
  SystemFiles files;
  FakeShell shell;
  FakePrompter prompter;
  FakeDialogs dialogs;
  FakeTray tray;
  QtTimers timers;
  NullPreviewEngine preview;
  FakeSleepInhibitor awake;
  FakeNotifier notifier;
  Tfm_main core(Seams{dispatcher, processes, files, shell, prompter, dialogs, tray, timers, preview,
                      awake, notifier},
                programPathsFor(stagedProgramFolder(), "videoconverter"), currentUserFolders(),
                Persistence::UserFiles);
  MainView view(core);
  view.show();
  QStringList commandLine = arguments.mid(2);
  commandLine.prepend(arguments[0]);
  openCommandLineSources(core, commandLine);
  core.ed_outputChange(arguments[2].toStdString());
  core.lv.setTrim(kTrimmedRow, 2, 6);
  core.lv.setChecked(kUncheckedRow, false);
  QTest::mouseClick(view.control("bt_start"), Qt::LeftButton);
  return QApplication::exec();
}

std::vector<KeptRow> keptRows(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return parseKeptList(text).value_or(std::vector<KeptRow>{});
}

/// Whether the kept list shows a finished row and a running row whose output is on the disk.
bool finishedAndRunning(const std::vector<KeptRow>& rows) {
  bool finished = false;
  bool running = false;
  for (const KeptRow& row : rows) {
    finished = finished || row.row.cells[kColumnStatus] == "Finish";
    running =
        running || (!row.unfinishedOutput.empty() && std::filesystem::exists(row.unfinishedOutput));
  }
  return finished && running;
}

/// The window started again on the same user folders, as the program starts it.
struct RestartedWindow : BasicWindowFixture<QtDispatcher, RealWorld> {
  Tfm_main core;
  MainView view;

  explicit RestartedWindow(const UserFolders& folders)
      : core(seams(), programPathsFor(stagedProgramFolder(), "videoconverter"), folders,
             Persistence::UserFiles),
        view(core) {
    view.show();
  }
};

}  // namespace

class KeptListCrashTest : public QObject {
  Q_OBJECT

 private slots:
  // Catches a list lost with a killed window, a running job that comes back running or
  // finished, its unfinished output left behind, and trims, checks or finished rows that do
  // not come back.
  void aKilledWindowsListComesBackAtTheNextStart() {
    TempFolder home;
    const std::string media = home.file("media/");
    std::filesystem::create_directories(media);
    for (const char* name : {kSources[0], kSources[3]}) {
      makeClip(media + name, {"-c:v", "mpeg4", "-c:a", "aac"}, 1.0);
    }
    makeClip(media + kSources[2], {"-c:v", "mpeg4", "-c:a", "aac"}, 10.0);
    // An hour at one picture a second: quick to make, and long to convert at the profile's rate.
    QCOMPARE(runProgram({VC_FFMPEG, "-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                         "testsrc=size=160x120:rate=1:duration=3600", "-c:v", "mpeg4",
                         media + kSources[kLongRow]}),
             0);

    UserFolders folders = userFoldersFrom(UserEnvironment{home.path().string(), {}, {}, {}});
    const std::string kept = folders.state + keptListFileName("videoconverter", 1);
    QProcess window;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", QString::fromStdString(home.path().string()));
    environment.remove("XDG_CONFIG_HOME");
    environment.remove("XDG_STATE_HOME");
    window.setProcessEnvironment(environment);
    window.setProcessChannelMode(QProcess::ForwardedChannels);
    QStringList arguments{QString(kConvertRole.data()), QString::fromStdString(home.file("out"))};
    for (const char* name : kSources) arguments << QString::fromStdString(media + name);
    window.start(QCoreApplication::applicationFilePath(), arguments);
    QVERIFY(window.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(
        finishedAndRunning(keptRows(kept)) || window.state() != QProcess::Running, 120000);
    QVERIFY2(window.state() == QProcess::Running, "the window ended before it was killed");
    window.kill();
    QVERIFY(window.waitForFinished());
    QCOMPARE(window.exitStatus(), QProcess::CrashExit);

    const std::vector<KeptRow> atDeath = keptRows(kept);
    QCOMPARE(atDeath.size(), std::size(kSources));
    QVERIFY(finishedAndRunning(atDeath));
    std::vector<std::string> unfinished;
    for (const KeptRow& row : atDeath) {
      if (!row.unfinishedOutput.empty()) unfinished.push_back(row.unfinishedOutput);
    }

    RestartedWindow again(folders);
    auto* list = qobject_cast<QTableView*>(again.view.control("lv"));
    QAbstractItemModel& rows = *list->model();
    QVERIFY(list->isVisible());
    QCOMPARE(rows.rowCount(), int(std::size(kSources)));
    for (int row = 0; row < rows.rowCount(); ++row) {
      QCOMPARE(rows.index(row, kColumnTitle).data().toString(),
               QString::fromStdString(std::filesystem::path(kSources[row]).stem().string()));
      QCOMPARE(again.core.lv.info(row).filename, media + kSources[row]);
      const bool wasRunning = !atDeath[size_t(row)].unfinishedOutput.empty();
      const QString status = rows.index(row, kColumnStatus).data().toString();
      QCOMPARE(status, wasRunning
                           ? QString(kWaitingStatusText)
                           : QString::fromStdString(atDeath[size_t(row)].row.cells[kColumnStatus]));
      QCOMPARE(rows.index(row, kColumnTitle).data(Qt::CheckStateRole).toInt() == Qt::Checked,
               row != kUncheckedRow);
    }
    QCOMPARE(rows.index(0, kColumnStatus).data().toString(), QString("Finish"));
    QCOMPARE(rows.index(kLongRow, kColumnStatus).data().toString(), QString(kWaitingStatusText));
    QCOMPARE(again.core.lv.window(kTrimmedRow).startseconds, 2);
    QCOMPARE(again.core.lv.window(kTrimmedRow).endseconds, 6);
    QCOMPARE(rows.index(kTrimmedRow, kColumnTime).data().toString(), QString("00:00:04"));
    for (const std::string& output : unfinished) {
      QVERIFY2(!std::filesystem::exists(output), output.c_str());
    }
    QCOMPARE(again.core.ui.find("hint")->text,
             std::string("4 files from the last session are back in the list."));
    QVERIFY(again.prompter.shown.empty());
  }
};

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc > 1 && argv[1] == kConvertRole) return convertInWindow(QApplication::arguments());
  KeptListCrashTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "kept_list_crash_test.moc"
