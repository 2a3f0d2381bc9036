// Measures the window a user waits for:
//
//   window_bench [rounds]       (default 10 rounds)
//
// 1. Start-up: from process start to the main window's first painted frame, against a bare Qt
//    window in the same run (each round starts both as fresh processes, alternating the order;
//    medians and their ratio are printed, goal <= 1.5).
// 2. The idle program's resident memory, read from /proc a second after its first frame.
// 3. Adding 10,000 rows to the real list view, refreshing every "Output Size" cell (goal
//    < 100 ms), and selecting every other row one by one and removing those 5,000.
// 4. Hovering the profile picker: from a mouse-move event on a new button to the repainted
//    pictures, median over 1,000 moves (goal < 2 ms), and the bitmaps loaded per move.
//
//   window_bench intake [files]   (default 500 files)
//
// Adding one-second clips through the window with the real encoder: one probe at a time, then
// one per processor core, in wall time, with the longest stall of the event loop (the longest
// gap between two runs of a 10 ms timer; goal < 50 ms).

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/look.h"
#include "app/main_view.h"
#include "app/qt_dispatcher.h"
#include "app/qt_timers.h"
#include "conversion/probes_side_by_side.h"
#include "platform/inert_seams.h"
#include "platform/preview_engine.h"
#include "platform/system_files.h"
#include "platform/system_processes.h"
#include "shell/command_handlers.h"
#include "shell/program_paths.h"

namespace {

using Clock = std::chrono::steady_clock;

/// The window as it starts for a user, over seams that ask nothing of a person.
struct Harness {
  QtDispatcher dispatcher;
  SystemProcesses processes{dispatcher};
  SystemFiles files;
  InertShell shell;
  InertSleepInhibitor awake;
  NoNotifier notifier;
  StderrPrompter prompter{"information"};
  NoDialogs dialogs;
  NoTray tray;
  QtTimers timers;
  NullPreviewEngine preview;
  Tfm_main window{Seams{dispatcher, processes, files, shell, prompter, dialogs, tray, timers,
                        preview, awake, notifier},
                  programPathsFor(VC_BIN_DIR, "videoconverter"), UserFolders{"/tmp/", ""},
                  Persistence::None};
  MainView view{window};
};

/// Reports the first paint of a widget on stdout ("painted"), then the resident memory a
/// second later ("rss KB"), then quits.
class FirstFrame : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      QTimer::singleShot(0, [] {
        std::printf("painted\n");
        std::fflush(stdout);
      });
      QTimer::singleShot(1000, [] {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
          if (line.rfind("VmRSS:", 0) == 0) std::printf("rss %s\n", line.c_str() + 6);
        }
        std::fflush(stdout);
        QApplication::quit();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool painted_ = false;
};

/// The window program as it starts for a user, with every seam that asks nothing.
int runWindow(int argc, char** argv) {
  QApplication application(argc, argv);
  applyLook(application);
  Harness harness;
  FirstFrame frame;
  harness.view.installEventFilter(&frame);
  harness.view.show();
  return QApplication::exec();
}

int runBare(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget widget;
  widget.resize(820, 562);
  FirstFrame frame;
  widget.installEventFilter(&frame);
  widget.show();
  return QApplication::exec();
}

struct Run {
  double firstFrameMs = 0;
  long rssKb = 0;
};

/// Starts this program in `mode` and times it from the start to its "painted" line.
Run timeChild(const char* self, const char* mode) {
  int output[2];
  if (pipe(output) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  char* const argv[] = {const_cast<char*>(self), const_cast<char*>(mode), nullptr};
  const auto start = Clock::now();
  pid_t pid = 0;
  posix_spawn(&pid, self, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(output[1]);
  Run run;
  std::string text;
  char buffer[256];
  ssize_t count = 0;
  while ((count = read(output[0], buffer, sizeof buffer)) > 0) {
    const bool first = text.find("painted") == std::string::npos;
    text.append(buffer, static_cast<size_t>(count));
    if (first && text.find("painted") != std::string::npos) {
      run.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
  }
  close(output[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const size_t rss = text.find("rss");
  if (rss != std::string::npos) run.rssKb = std::atol(text.c_str() + rss + 3);
  return run;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

/// Adds `rows` rows to the real list view's model and refreshes every size cell, in-process.
void timeRows(int argc, char** argv, int rows) {
  QApplication application(argc, argv);
  Harness harness;
  Tfm_main& window = harness.window;
  harness.view.show();
  window.selectProfile(104);
  QApplication::processEvents();
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < rows; ++i) {
    JobRow row;
    row.cells = {"clip " + std::to_string(i), "1280x720", "00:01:30", "", "Status"};
    row.checked = true;
    Toriginalinfo info;
    info.resolution = "1280x720";
    info.duration = "00:01:30";
    info.videobit = "2000";
    info.audiobit = "128";
    window.lv.append(row, info, TimeWindow{90, 0, 90});
  }
  QApplication::processEvents();
  const double added = clock.nsecsElapsed() / 1e6;
  clock.restart();
  window.quality.pickByUser(QualityList::video, 0);  // the change refreshes every size cell
  QApplication::processEvents();
  const double refreshed = clock.nsecsElapsed() / 1e6;
  clock.restart();
  for (int i = 1; i < rows; i += 2) window.lv.setSelected(i, true);
  QApplication::processEvents();
  const double selected = clock.nsecsElapsed() / 1e6;
  clock.restart();
  removeSelected(window, {});
  QApplication::processEvents();
  const double removed = clock.nsecsElapsed() / 1e6;
  std::printf("add %d rows to the list view: %.1f ms\n", rows, added);
  std::printf("refresh every Output Size cell: %.1f ms (goal < 100 ms)\n", refreshed);
  std::printf("select every other row, one by one: %.1f ms\n", selected);
  std::printf("remove those %d rows: %.1f ms\n", rows / 2, removed);
}

/// Moves the mouse over the buttons of the iPod panel one after another, 1,000 times.
void timeHover(int argc, char** argv) {
  QApplication application(argc, argv);
  applyLook(application);
  Harness harness;
  Tfm_main& window = harness.window;
  harness.view.show();
  window.selectProfile(27);
  window.Skin1Click("profiles");
  QApplication::processEvents();
  int loads = 0;
  const int counter = window.ui.observers.add([&loads](const std::string& name) {
    if (name.rfind("btim_", 0) == 0 || name.rfind("img_", 0) == 0) ++loads;
  });
  constexpr int kMoves = 1000;
  std::vector<double> times;
  times.reserve(kMoves);
  QElapsedTimer clock;
  for (int move = 0; move < kMoves; ++move) {
    QWidget* button = harness.view.control("btim_" + std::to_string(27 + move % 7));
    const QPointF at = QRectF(button->rect()).center();
    QMouseEvent event(QEvent::MouseMove, at, button->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    clock.start();
    QApplication::sendEvent(button, &event);
    QApplication::processEvents();  // the repaint of the changed pictures
    times.push_back(clock.nsecsElapsed() / 1e6);
  }
  window.ui.observers.remove(counter);
  std::printf("picker hover, median over %d moves: %.3f ms (goal < 2 ms), %.2f bitmaps per move\n",
              kMoves, median(times), double(loads) / kMoves);
}

/// Makes `count` copies of a one-second clip in a fresh folder and returns their paths.
std::vector<std::string> makeClips(int count) {
  char pattern[] = "/tmp/intake_bench_XXXXXX";
  const std::string folder = mkdtemp(pattern);
  const std::string first = folder + "/clip 0.mp4";
  const std::string make = "'" VC_BIN_DIR
                           "register.dat' -nostdin -loglevel error -f lavfi -i "
                           "testsrc=size=320x240:rate=25:duration=1 -f lavfi -i "
                           "sine=duration=1 -c:v mpeg4 -c:a aac '" +
                           first + "'";
  if (std::system(make.c_str()) != 0) return {};
  std::vector<std::string> clips{first};
  for (int i = 1; i < count; ++i) {
    clips.push_back(folder + "/clip " + std::to_string(i) + ".mp4");
    std::filesystem::copy_file(first, clips.back());
  }
  return clips;
}

/// Adds `files` clips through the window, one probe at a time and then one per core.
int timeIntake(int argc, char** argv, int files) {
  QApplication application(argc, argv);
  Harness harness;
  Tfm_main& window = harness.window;
  harness.view.show();
  window.selectProfile(104);
  const std::vector<std::string> clips = makeClips(files);
  if (clips.empty()) {
    std::fprintf(stderr, "window_bench: the clips could not be made\n");
    return 1;
  }
  double sequential = 0;
  const int cores = probesPerCore();
  for (const int width : {1, cores}) {
    window.lv.clear();
    QApplication::processEvents();
    window.session().probesAtOnce = width;
    QElapsedTimer tick;
    double stall = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { stall = std::max(stall, tick.restart() / 1.0); });
    ticker.start();
    tick.start();
    QElapsedTimer clock;
    clock.start();
    const IntakeReport report = window.addSources(clips);
    const double seconds = clock.nsecsElapsed() / 1e9;
    ticker.stop();
    if (width == 1) sequential = seconds;
    std::printf(
        "add %d clips, %d probe(s) at once: %.2f s, %d added, longest stall %.0f ms "
        "(goal < 50 ms)\n",
        files, width, seconds, report.added, stall);
    if (width != 1) {
      std::printf("side by side / one at a time = %.3f (goal <= %.3f: 1/min(cores, 4) + 15 %%)\n",
                  seconds / sequential, 1.15 / std::min(cores, 4));
    }
    if (cores == 1) break;
  }
  std::filesystem::remove_all(std::filesystem::path(clips.front()).parent_path());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "window") == 0) return runWindow(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], "bare") == 0) return runBare(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], "intake") == 0) {
    return timeIntake(1, argv, argc > 2 ? std::max(1, std::atoi(argv[2])) : 500);
  }
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  std::vector<double> windowTimes;
  std::vector<double> bareTimes;
  long rss = 0;
  for (int round = 0; round < rounds; ++round) {
    const bool windowFirst = round % 2 == 0;
    const Run first = timeChild(argv[0], windowFirst ? "window" : "bare");
    const Run second = timeChild(argv[0], windowFirst ? "bare" : "window");
    const Run& window = windowFirst ? first : second;
    const Run& bare = windowFirst ? second : first;
    windowTimes.push_back(window.firstFrameMs);
    bareTimes.push_back(bare.firstFrameMs);
    rss = std::max(rss, window.rssKb);
    std::printf("round %d: window %.1f ms, bare %.1f ms\n", round + 1, window.firstFrameMs,
                bare.firstFrameMs);
  }
  const double windowMedian = median(windowTimes);
  const double bareMedian = median(bareTimes);
  std::printf(
      "first frame, median: window %.1f ms, bare Qt window %.1f ms, ratio %.2f (goal <= 1.5)\n",
      windowMedian, bareMedian, windowMedian / bareMedian);
  std::printf("idle window resident memory: %ld kB\n", rss);
  timeRows(1, argv, 10000);
  timeHover(1, argv);
  return 0;
}
