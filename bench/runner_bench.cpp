// Measures what following a conversion costs: the same encoder run is timed once through the
// runner (merged output read through a pipe, lines assembled and parsed, progress shown) and
// once started directly with the identical argv and its output discarded. Prints both wall
// times and their ratio; the runner should add no more than a few percent.
//
// Usage: runner_bench [rounds]   (default 3; the medians are compared)

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "conversion/job_plan.h"
#include "conversion/output_name.h"
#include "conversion/runner.h"
#include "platform/queue_dispatcher.h"
#include "platform/system_files.h"
#include "platform/system_processes.h"
#include "profiles/catalogue.h"
#include "tests/support/shipped_profile.h"
#include "tests/support/test_env.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMp4Profile = 4;  // MPEG-4 Part 2 video, AAC audio

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

/// User and system time of every child reaped so far, in seconds.
double childrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

/// Wall time and the encoder's processor time of one run.
struct Timing {
  double wall = 0;
  double cpu = 0;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

/// The record of a 640x480 job converting `source` (20 s) into `folder` with profile 4,
/// planned as the window's batch plans it. The output name is
/// the one the folder holds free now; every round writes over it with the encoder's -y.
std::optional<intputrec> benchRecord(const std::string& source, const std::string& folder) {
  ShippedProfile shipped = loadShippedProfile(kMp4Profile);
  if (!shipped.loaded) {
    std::fprintf(stderr, "%s\n", problemText(shipped.loaded.error()).c_str());
    return std::nullopt;
  }
  if (!shipped.boxes.pick(QualityList::size, shipped.boxes.cb_size.indexOf("640x480(4:3)"))) {
    std::fprintf(stderr, "profile %d offers no 640x480\n", kMp4Profile);
    return std::nullopt;
  }
  JobRow row;
  row.cells[kColumnTitle] = "output";
  Toriginalinfo info;
  info.filename = source;
  info.resolution = "640x480";
  info.duration = "00:00:20";
  info.videobit = "1000";
  info.audiobit = "128";
  JobList list;
  list.append(row, info, TimeWindow{20, 0, 20});
  intputrec start;
  start.exefile = stagedProgramFolder() + "register.dat";
  start.workdir = stagedProgramFolder();
  const QualitySelection picks = selectionOf(shipped.boxes);
  SystemFiles files;
  PredictingNamer namer(files);
  JobRecordResult planned =
      planJob(JobPlanInputs{start, list, shipped.profile, picks, folder}, 0, namer);
  if (!planned) {
    std::fprintf(stderr, "%s\n", problemText(planned.error()).c_str());
    return std::nullopt;
  }
  return *planned;
}

/// One run through the runner, counting the progress reports it hands on.
Timing timeThroughRunner(const intputrec& record, int& exitCode, int& lines) {
  QueueDispatcher ui;
  SystemProcesses processes(ui);
  ConversionRunner runner(processes);
  bool ended = false;
  runner.onRunEnded = [&](int code) {
    exitCode = code;
    ended = true;
  };
  runner.onProgress = [&](int32_t, const std::string&) { ++lines; };
  const double cpuBefore = childrenCpuSeconds();
  const auto start = Clock::now();
  if (const auto started = runner.start(record); !started) {
    std::fprintf(stderr, "%s\n", problemText(started.error()).c_str());
    exitCode = -1;
    return {};
  }
  while (!ended) ui.waitAndProcessEvents();
  return {secondsSince(start), childrenCpuSeconds() - cpuBefore};
}

Timing timeDirectly(const intputrec& record, int& exitCode) {
  const double cpuBefore = childrenCpuSeconds();
  const auto start = Clock::now();
  exitCode = runProgram(commandArgv(record));
  return {secondsSince(start), childrenCpuSeconds() - cpuBefore};
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  // Both ways then run at the idle priority the runner asks for, so only the following differs.
  setpriority(PRIO_PROCESS, 0, 19);

  TempFolder temp;
  const std::string source = temp.file("source.mp4");
  makeClip(source, {"-c:v", "mpeg4", "-q:v", "3", "-c:a", "aac"}, 20.0, true, true, "640x480");
  if (!std::filesystem::exists(source)) {
    std::fprintf(stderr, "could not make the 20 s source clip\n");
    return 1;
  }
  const auto record = benchRecord(source, temp.path().string() + "/");
  if (!record) return 1;

  std::vector<double> runnerTimes;
  std::vector<double> directTimes;
  std::vector<double> runnerCpu;
  std::vector<double> directCpu;
  std::vector<double> roundRatios;
  for (int round = 0; round < rounds; ++round) {
    int runnerExit = 0;
    int directExit = 0;
    int progressLines = 0;
    // Alternate the order so that a warm cache favours neither way.
    Timing throughRunner;
    Timing direct;
    if (round % 2 == 0) {
      throughRunner = timeThroughRunner(*record, runnerExit, progressLines);
      direct = timeDirectly(*record, directExit);
    } else {
      direct = timeDirectly(*record, directExit);
      throughRunner = timeThroughRunner(*record, runnerExit, progressLines);
    }
    if (runnerExit != 0 || directExit != 0) {
      std::fprintf(stderr, "encoder failed: runner exit %d, direct exit %d\n", runnerExit,
                   directExit);
      return 1;
    }
    std::printf(
        "round %d: runner %.3f s wall %.3f s cpu (%d progress displays), direct %.3f s wall %.3f s "
        "cpu\n",
        round + 1, throughRunner.wall, throughRunner.cpu, progressLines, direct.wall, direct.cpu);
    runnerTimes.push_back(throughRunner.wall);
    directTimes.push_back(direct.wall);
    runnerCpu.push_back(throughRunner.cpu);
    directCpu.push_back(direct.cpu);
    roundRatios.push_back(throughRunner.wall / direct.wall);
  }
  const double runnerMedian = median(runnerTimes);
  const double directMedian = median(directTimes);
  std::printf("median: runner %.3f s, direct %.3f s, ratio %.4f (goal <= 1.02)\n", runnerMedian,
              directMedian, runnerMedian / directMedian);
  std::printf("median of the rounds' ratios: %.4f\n", median(roundRatios));
  std::printf("encoder cpu median: runner %.3f s, direct %.3f s\n", median(runnerCpu),
              median(directCpu));
  return 0;
}
