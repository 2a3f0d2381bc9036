// Measures the preview player against ffplay on the same clip:
//
//   preview_bench [rounds] [clip seconds]     (default 3 rounds of a 30 s clip)
//
// 1. A 1080p30 H.264 + AAC clip is made with the encoder. Each round plays it through the
//    library into a 276x156 panel that only counts its pictures, on SDL's silent sound device,
//    then with ffplay in a 276x156 window on SDL's dummy video and sound drivers. Printed per
//    round: the CPU time of each (user + system) and their ratio; at the end the median ratio
//    (goal <= 0.8), and for the library the pictures shown and dropped (goal <= 1 %), the
//    largest difference between a shown picture and the sound heard (goal <= 40 ms), how long
//    after the clip's length Play returned, and the longest gap between two pump calls.
// 2. Drags of the seek bar during playback, as the window makes them: a Seek to the bar's whole
//    second at every mouse move, 50 moves a second, the bar crossing a second of the clip every
//    five moves; then the release, a Seek one second further (the window adds the offset of
//    the first position it saw), and a rest. Printed: while dragging, the median and slowest
//    time from the first Seek to a second to the first picture shown for it (goal: median
//    <= 100 ms), a second that showed none counting as slower than any; on release, the time
//    to the first picture and to the picture at the target; and how soon Play returned after
//    Stop.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "preview/library/playback_clock.h"
#include "preview/library/playback_stats.h"
#include "preview/library/preview_api.h"

extern char** environ;

namespace {

constexpr int kPanelWidth = 276;
constexpr int kPanelHeight = 156;
constexpr int kClipSeconds = 30;
/// The drags: how many, how many mouse moves each, their interval and how far each moves.
constexpr int kDrags = 8;
constexpr int kMovesPerDrag = 25;
constexpr auto kMoveInterval = std::chrono::milliseconds(20);
constexpr double kSecondsPerMove = 0.2;
/// The rest after a release, time for its picture and some playing.
constexpr auto kRestAfterRelease = std::chrono::milliseconds(1500);

double cpuSeconds(const rusage& usage) {
  const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// Runs a program with extra environment entries, waits for it and returns its CPU seconds;
/// negative when it failed.
double runMeasured(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
  std::vector<std::string> environment(extraEnv);
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::vector<char*> env;
  for (const std::string& entry : environment) env.push_back(const_cast<char*>(entry.c_str()));
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return -1;
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? cpuSeconds(usage) : -1;
}

std::atomic<int64_t> picturesReceived{0};

void countPicture(void*, const uint32_t*, int, int, int) {
  ++picturesReceived;
}

/// The longest time between two pump calls of the current play, and when the last came; read
/// after Play returned.
double longestPumpGap = 0;
double lastPump = 0;

void timePump(void*) {
  const double now = monotonicSeconds();
  if (lastPump > 0) longestPumpGap = std::max(longestPumpGap, now - lastPump);
  lastPump = now;
}

PreviewPanel countingPanel{&countPicture, &timePump, nullptr};

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

/// What one play of the clip through the library took.
struct LibraryPlay {
  double cpuSeconds = 0;
  double wallSeconds = 0;     ///< from the Play call to its return
  double longestPumpGap = 0;  ///< between two pump calls
  PlaybackStats stats;
};

LibraryPlay playThroughLibrary(const std::string& clip) {
  InitPreviewWindow(&countingPanel, kPanelWidth, kPanelHeight);
  longestPumpGap = 0;
  lastPump = 0;
  rusage before{};
  rusage after{};
  getrusage(RUSAGE_SELF, &before);
  const double started = monotonicSeconds();
  Play(clip.c_str());
  const double returned = monotonicSeconds();
  getrusage(RUSAGE_SELF, &after);
  DestroyPreviewWindow();
  return LibraryPlay{cpuSeconds(after) - cpuSeconds(before), returned - started, longestPumpGap,
                     lastPlaybackStats()};
}

double playThroughFfplay(const std::string& clip) {
  return runMeasured({"ffplay", "-autoexit", "-loglevel", "error", "-x",
                      std::to_string(kPanelWidth), "-y", std::to_string(kPanelHeight), clip},
                     {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
}

/// A second the bench asked for: from its first Seek call until the next second was asked
/// for, in monotonic seconds.
struct Asked {
  double from = 0;
  double until = 0;
};

/// How long after `asked.from` the first picture of a seek asked for in that stretch came, and
/// the first picture at its target; nothing when none came.
struct Arrival {
  std::optional<double> picture;
  std::optional<double> exact;
};

Arrival arrivalOf(const Asked& asked, const std::vector<SeekTiming>& seeks) {
  Arrival arrival;
  const auto earliest = [&](std::optional<double>& kept, std::optional<double> took, double at) {
    if (took && (!kept || at + *took - asked.from < *kept)) kept = at + *took - asked.from;
  };
  for (const SeekTiming& seek : seeks) {
    if (seek.askedAt < asked.from || seek.askedAt >= asked.until) continue;
    earliest(arrival.picture, seek.toPicture, seek.askedAt);
    earliest(arrival.exact, seek.toExact, seek.askedAt);
  }
  return arrival;
}

/// What the drags and releases found.
struct SeekFigures {
  std::vector<Arrival> drags;     ///< one for each second the drags asked for
  std::vector<Arrival> releases;  ///< one for each release
  double stopToReturn = 0;        ///< from the final Stop to Play's return
};

/// Drags the bar back and forth over the clip during playback, each drag ending in a release,
/// and finds when the pictures of each second asked for came.
SeekFigures measureSeeks(const std::string& clip, int clipSeconds) {
  InitPreviewWindow(&countingPanel, kPanelWidth, kPanelHeight);
  std::atomic<double> returnedAt{0};
  std::thread player([&] {
    Play(clip.c_str());
    returnedAt = monotonicSeconds();
  });
  std::this_thread::sleep_for(std::chrono::seconds(1));
  std::vector<Asked> dragged;
  std::vector<Asked> released;
  const double span = kMovesPerDrag * kSecondsPerMove;
  for (int drag = 0; drag < kDrags; ++drag) {
    // Every other drag goes backwards; their starts spread over the clip.
    const bool forward = drag % 2 == 0;
    const double room = std::max(clipSeconds - 3 - span, 0.0);
    const double from = 1 + std::fmod(drag * 7.3, room + 1) + (forward ? 0 : span);
    int target = -1;
    for (int move = 0; move < kMovesPerDrag; ++move) {
      const double position = from + (forward ? 1 : -1) * move * kSecondsPerMove;
      const int second = static_cast<int>(std::lround(position));
      const double now = monotonicSeconds();
      if (second != target) {
        if (target >= 0) dragged.back().until = now;
        dragged.push_back(Asked{now, 0});
      }
      target = second;
      Seek(target);
      std::this_thread::sleep_for(kMoveInterval);
    }
    const double now = monotonicSeconds();
    dragged.back().until = now;
    Seek(target + 1);
    std::this_thread::sleep_for(kRestAfterRelease);
    released.push_back(Asked{now, monotonicSeconds()});
  }
  const double stoppedAt = monotonicSeconds();
  Stop();
  player.join();
  DestroyPreviewWindow();
  SeekFigures figures;
  figures.stopToReturn = returnedAt - stoppedAt;
  const std::vector<SeekTiming> seeks = lastPlaybackStats().seeks;
  for (const Asked& asked : dragged) figures.drags.push_back(arrivalOf(asked, seeks));
  for (const Asked& asked : released) figures.releases.push_back(arrivalOf(asked, seeks));
  return figures;
}

/// Prints the median, fastest and slowest of the times `pick` finds in `arrivals`; one that
/// found none counts as slower than any.
void printTimes(const char* what, const std::vector<Arrival>& arrivals,
                std::optional<double> Arrival::*pick, const char* goal) {
  std::vector<double> times;
  for (const Arrival& arrival : arrivals) {
    times.push_back((arrival.*pick).value_or(std::numeric_limits<double>::infinity()));
  }
  const size_t missing = static_cast<size_t>(
      std::count_if(times.begin(), times.end(), [](double time) { return std::isinf(time); }));
  const auto text = [](double time) {
    return std::isinf(time) ? std::string("none")
                            : std::to_string(std::lround(time * 1000)) + " ms";
  };
  if (times.empty()) return;
  const auto [fastest, slowest] = std::minmax_element(times.begin(), times.end());
  std::printf("%s: median %s, fastest %s, slowest %s; %zu of %zu showed none%s\n", what,
              text(median(times)).c_str(), text(*fastest).c_str(), text(*slowest).c_str(), missing,
              times.size(), goal);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const int clipSeconds = argc > 2 ? std::max(10, std::atoi(argv[2])) : kClipSeconds;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("preview-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string clip = (folder / "clip 1080p.mp4").string();
  const std::string length = std::to_string(clipSeconds);
  std::printf("making a %d s 1920x1080 30 fps H.264 + AAC clip...\n", clipSeconds);
  std::fflush(stdout);
  if (runMeasured({VC_FFMPEG,
                   "-nostdin",
                   "-y",
                   "-loglevel",
                   "error",
                   "-f",
                   "lavfi",
                   "-i",
                   "testsrc2=size=1920x1080:rate=30:duration=" + length,
                   "-f",
                   "lavfi",
                   "-i",
                   "sine=frequency=440:sample_rate=48000:duration=" + length,
                   "-c:v",
                   "libx264",
                   "-preset",
                   "veryfast",
                   "-pix_fmt",
                   "yuv420p",
                   "-c:a",
                   "aac",
                   clip},
                  {}) < 0) {
    std::fprintf(stderr, "preview_bench: the encoder could not make the clip\n");
    return 1;
  }

  std::vector<double> ratios;
  for (int round = 1; round <= rounds; ++round) {
    const int64_t received = picturesReceived.load();
    const LibraryPlay library = playThroughLibrary(clip);
    const PlaybackStats& played = library.stats;
    const int64_t pictures = played.framesShown + played.framesDropped;
    std::printf(
        "round %d library: CPU %.2f s; pictures shown %lld, dropped %lld (%.2f %%), "
        "received by the panel %lld; largest A/V difference %.1f ms; Play returned %.2f s "
        "after the clip's length; longest gap between pump calls %.0f ms\n",
        round, library.cpuSeconds, static_cast<long long>(played.framesShown),
        static_cast<long long>(played.framesDropped),
        pictures ? 100.0 * played.framesDropped / pictures : 0.0,
        static_cast<long long>(picturesReceived.load() - received),
        played.largestAvDifference * 1000, library.wallSeconds - clipSeconds,
        library.longestPumpGap * 1000);
    const double ffplayCpu = playThroughFfplay(clip);
    if (ffplayCpu <= 0) {
      std::fprintf(stderr, "preview_bench: ffplay could not play the clip\n");
      return 1;
    }
    ratios.push_back(library.cpuSeconds / ffplayCpu);
    std::printf("round %d ffplay:  CPU %.2f s; ratio library / ffplay %.2f\n", round, ffplayCpu,
                ratios.back());
    std::fflush(stdout);
  }
  std::printf("median ratio library / ffplay = %.2f (goal <= 0.8)\n", median(ratios));

  const SeekFigures seeks = measureSeeks(clip, clipSeconds);
  printTimes("while dragging, from the first Seek to a second to its first picture", seeks.drags,
             &Arrival::picture, " (goal: median <= 100 ms)");
  printTimes("on release, from Seek to the first picture", seeks.releases, &Arrival::picture, "");
  printTimes("on release, from Seek to the picture at the target", seeks.releases, &Arrival::exact,
             "");
  std::printf("Stop during playback: Play returned after %.0f ms\n", seeks.stopToReturn * 1000);
  std::filesystem::remove_all(folder);
  return 0;
}
