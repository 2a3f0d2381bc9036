// Measures the preview player against ffplay on the same clip:
//
//   preview_bench [rounds]     (default 3)
//
// 1. A 30 s 1080p30 H.264 + AAC clip is made with the encoder. Each round plays it through the
//    library into a 276x156 panel that only counts its pictures, on SDL's silent sound device,
//    then with ffplay in a 276x156 window on SDL's dummy video and sound drivers. Printed per
//    round: the CPU time of each (user + system) and their ratio; at the end the median ratio
//    (goal <= 0.8), and for the library the pictures shown and dropped (goal <= 1 %) and the
//    largest difference between a shown picture and the sound heard (goal <= 40 ms).
// 2. Twenty seeks during playback: the median time from a Seek call to the first picture of
//    the new position.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "preview/library/playback_stats.h"
#include "preview/library/preview_api.h"

extern char** environ;

namespace {

constexpr int kPanelWidth = 276;
constexpr int kPanelHeight = 156;
constexpr int kClipSeconds = 30;
constexpr int kSeeks = 20;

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

PreviewPanel countingPanel{&countPicture, nullptr, nullptr};

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

/// Plays the clip through the library and returns its CPU seconds; the figures go to `stats`.
double playThroughLibrary(const std::string& clip, PlaybackStats& stats) {
  InitPreviewWindow(&countingPanel, kPanelWidth, kPanelHeight);
  rusage before{};
  rusage after{};
  getrusage(RUSAGE_SELF, &before);
  Play(clip.c_str());
  getrusage(RUSAGE_SELF, &after);
  DestroyPreviewWindow();
  stats = lastPlaybackStats();
  return cpuSeconds(after) - cpuSeconds(before);
}

double playThroughFfplay(const std::string& clip) {
  return runMeasured({"ffplay", "-autoexit", "-loglevel", "error", "-x",
                      std::to_string(kPanelWidth), "-y", std::to_string(kPanelHeight), clip},
                     {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
}

/// Seeks during playback, each after the one before has had time to show its picture, and
/// returns the library's times from Seek call to picture.
std::vector<double> measureSeeks(const std::string& clip) {
  InitPreviewWindow(&countingPanel, kPanelWidth, kPanelHeight);
  std::thread player([&] { Play(clip.c_str()); });
  std::this_thread::sleep_for(std::chrono::seconds(1));
  for (int i = 0; i < kSeeks; ++i) {
    Seek(1 + (i * 7) % (kClipSeconds - 3));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  }
  Stop();
  player.join();
  DestroyPreviewWindow();
  return lastPlaybackStats().seekToPicture;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("preview-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string clip = (folder / "clip 1080p.mp4").string();
  const std::string length = std::to_string(kClipSeconds);
  std::printf("making a %d s 1920x1080 30 fps H.264 + AAC clip...\n", kClipSeconds);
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
    PlaybackStats played;
    const int64_t received = picturesReceived.load();
    const double libraryCpu = playThroughLibrary(clip, played);
    const int64_t pictures = played.framesShown + played.framesDropped;
    std::printf(
        "round %d library: CPU %.2f s; pictures shown %lld, dropped %lld (%.2f %%), "
        "received by the panel %lld; largest A/V difference %.1f ms\n",
        round, libraryCpu, static_cast<long long>(played.framesShown),
        static_cast<long long>(played.framesDropped),
        pictures ? 100.0 * played.framesDropped / pictures : 0.0,
        static_cast<long long>(picturesReceived.load() - received),
        played.largestAvDifference * 1000);
    const double ffplayCpu = playThroughFfplay(clip);
    if (ffplayCpu <= 0) {
      std::fprintf(stderr, "preview_bench: ffplay could not play the clip\n");
      return 1;
    }
    ratios.push_back(libraryCpu / ffplayCpu);
    std::printf("round %d ffplay:  CPU %.2f s; ratio library / ffplay %.2f\n", round, ffplayCpu,
                ratios.back());
    std::fflush(stdout);
  }
  std::printf("median ratio library / ffplay = %.2f (goal <= 0.8)\n", median(ratios));

  const std::vector<double> seeks = measureSeeks(clip);
  if (!seeks.empty()) {
    const auto [fastest, slowest] = std::minmax_element(seeks.begin(), seeks.end());
    std::printf(
        "seek to first picture: median %.0f ms, fastest %.0f, slowest %.0f; %zu of %d "
        "seeks showed a picture before the next\n",
        median(seeks) * 1000, *fastest * 1000, *slowest * 1000, seeks.size(), kSeeks);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
