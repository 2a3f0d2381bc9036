// Soaks the batch: converts generated jobs of mixed profiles through the window's core with
// pauses, continues and stops at random moments, then checks what a user would rely on.
//
//   soak [JOBS] [SEED]        (default 200 jobs, seed 1)
//
// The jobs are made from a few short clips generated with ffmpeg (one without sound, so audio
// profiles fail on it; some with equal titles, so names collide). The batch runs in chunks of
// up to ten rows, each chunk with another profile and one, two or three files at once; a stop
// leaves the rest of its chunk for a later chunk. Checks: every row ends "Finish", "Stop" or
// "Error" (an error with a reason), no encoder is left running, nothing outside the output folder
// changed, no finished file's name was used again, finished outputs exist and unfinished ones were
// removed. Prints the figures, among them the resident memory after the first and the last 50 jobs.
// Exit status 0 when every check holds, 1 otherwise.

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/executable_path.h"
#include "platform/inert_seams.h"
#include "platform/preview_engine.h"
#include "platform/queue_dispatcher.h"
#include "platform/system_files.h"
#include "platform/system_processes.h"
#include "shell/command_handlers.h"
#include "shell/main_window.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

/// Profiles the chunks take in turn: containers, audio, devices, presets.
constexpr int kProfiles[] = {104, 17, 27, 118, 7, 1, 60, 110, 20, 125, 11, 70};
constexpr int kChunk = 10;

/// A short clip: "testsrc" pictures (and a tone unless `silent`) of `seconds`.
bool makeClip(const fs::path& path, const char* size, double seconds, bool silent) {
  fs::create_directories(path.parent_path());
  const std::string duration = std::to_string(seconds);
  std::string command = "ffmpeg -v error -y -f lavfi -i testsrc=size=" + std::string(size) +
                        ":rate=25:duration=" + duration;
  if (!silent) command += " -f lavfi -i sine=frequency=440:duration=" + duration + " -c:a aac";
  command += " -c:v mpeg4 '" + path.string() + "'";
  return std::system(command.c_str()) == 0;
}

long residentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

/// Processes whose parent is this one and that still run.
int runningChildren() {
  int count = 0;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string text;
    if (!stat || !std::getline(stat, text)) continue;
    const size_t close = text.rfind(')');
    if (close == std::string::npos || close + 4 > text.size()) continue;
    const char state = text[close + 2];
    const long parent = std::atol(text.c_str() + close + 4);
    if (parent == getpid() && state != 'Z') ++count;
  }
  return count;
}

/// Every file below `folder` with its size and change time.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> filesBelow(const fs::path& folder) {
  std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[entry.path().string()] = {entry.file_size(), entry.last_write_time()};
    }
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  const int jobs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  std::mt19937 random(argc > 2 ? unsigned(std::atoi(argv[2])) : 1u);
  char rootTemplate[] = "/tmp/vc-soak-XXXXXX";
  if (mkdtemp(rootTemplate) == nullptr) return 1;
  const fs::path root = rootTemplate;
  const fs::path media = root / "media";
  const fs::path out = root / "out";

  // A few clips, linked under many names; every fifth job's title repeats another's.
  const fs::path clips[] = {media / "src" / "small.mp4", media / "src" / "wide.mp4",
                            media / "src" / "silent.mp4"};
  if (!makeClip(clips[0], "160x120", 0.6, false) || !makeClip(clips[1], "320x180", 0.8, false) ||
      !makeClip(clips[2], "160x120", 0.5, true)) {
    std::fprintf(stderr, "soak: ffmpeg could not make the clips\n");
    return 1;
  }
  std::vector<std::string> sources;
  for (int job = 0; job < jobs; ++job) {
    const std::string title = job % 5 == 4 ? "again" : "job " + std::to_string(job);
    const fs::path path = media / ("batch" + std::to_string(job)) / (title + ".mp4");
    fs::create_directories(path.parent_path());
    fs::create_hard_link(clips[size_t(job) % 3], path);
    sources.push_back(path.string());
  }
  const auto mediaBefore = filesBelow(media);

  QueueDispatcher dispatcher;
  SystemProcesses processes(dispatcher);
  SystemFiles files;
  InertShell shell;
  InertSleepInhibitor awake;
  NoNotifier notifier;
  StderrPrompter prompter("soak");
  NoDialogs dialogs;
  NoTray tray;
  NoTimers timers;
  NullPreviewEngine preview;
  const std::string programFolder = executableFolder(argv[0]) + "/../bin/";
  Tfm_main window(Seams{dispatcher, processes, files, shell, prompter, dialogs, tray, timers,
                        preview, awake, notifier},
                  programPathsFor(programFolder, "videoconverter"),
                  UserFolders{(root / "home/").string(), ""}, Persistence::None);
  window.FormShow();
  const IntakeReport intake = window.addSources(sources);
  if (intake.added != jobs) {
    std::fprintf(stderr, "soak: %d of %d jobs added\n", intake.added, jobs);
    return 1;
  }
  window.ed_outputChange(out.string());

  std::set<std::string> outputs;
  std::set<std::string> finishedOutputs;
  int reused = 0;
  int ended = 0;
  long firstFiftyKb = 0;
  std::map<JobStatus, int> endings;
  int errorsWithoutReason = 0;
  std::map<int, std::string> outputOfRow;
  // A name may come back once the job that had it stopped or failed and its file was removed;
  // a finished file's name never may.
  SessionEvents& events = window.session().events;
  events.jobStarted.add([&](int row, const intputrec& record) {
    if (finishedOutputs.contains(record.outfile)) ++reused;
    outputs.insert(record.outfile);
    outputOfRow[row] = record.outfile;
  });
  events.jobEnded.add([&](int row, const JobEnd& end) {
    if (end.status == JobStatus::Skipped) return;  // a stopped chunk's rows come again
    if (end.status == JobStatus::Finish) finishedOutputs.insert(outputOfRow[row]);
    ++endings[end.status];
    if (end.status == JobStatus::Error && end.reason.empty()) ++errorsWithoutReason;
    if (++ended == std::min(50, jobs)) firstFiftyKb = residentKb();
  });

  const auto started = Clock::now();
  int pauses = 0;
  int stops = 0;
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> waitMs(5, 60);
  for (size_t turn = 0;; ++turn) {
    std::vector<int> chunk;
    for (int row = 0; row < window.lv.count() && int(chunk.size()) < kChunk; ++row) {
      if (window.lv.cell(row, kColumnStatus) == "Status") chunk.push_back(row);
    }
    if (chunk.empty()) break;
    window.selectProfile(kProfiles[turn % std::size(kProfiles)]);
    window.batch.setFilesAtOnce(static_cast<int32_t>(1 + turn % 3));
    for (int row = 0; row < window.lv.count(); ++row) {
      window.lv.setChecked(row, std::find(chunk.begin(), chunk.end(), row) != chunk.end());
    }
    startBatch(window, {});
    while (window.batch.converting) {
      dispatcher.waitAndProcessEventsFor(std::chrono::milliseconds(waitMs(random)));
      const int roll = percent(random);
      if (roll < 3) {
        ++pauses;
        pauseBatch(window, {});
        dispatcher.waitAndProcessEventsFor(std::chrono::milliseconds(waitMs(random) * 3));
        pauseBatch(window, {});
      } else if (roll < 4) {
        ++stops;
        stopBatch(window, {});
      }
    }
  }
  // The last end of a run may still be on its way after a stop.
  while (window.session().encoderActive())
    dispatcher.waitAndProcessEventsFor(std::chrono::seconds(1));
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  const long lastKb = residentKb();

  std::vector<std::string> faults;
  for (int row = 0; row < window.lv.count(); ++row) {
    const std::string status = window.lv.cell(row, kColumnStatus);
    if (status != "Finish" && status != "Stop" && status != "Error") {
      faults.push_back("row " + std::to_string(row) + " ended as \"" + status + "\"");
    }
    const auto output = outputOfRow.find(row);
    if (output == outputOfRow.end()) continue;
    const bool exists = fs::exists(output->second);
    if (status == "Finish" && (!exists || fs::file_size(output->second) == 0)) {
      faults.push_back("row " + std::to_string(row) + " finished without its file");
    }
    if (status != "Finish" && exists && !finishedOutputs.contains(output->second)) {
      faults.push_back("row " + std::to_string(row) + " left an unfinished file");
    }
  }
  if (errorsWithoutReason > 0) faults.push_back("errors without a reason");
  if (reused > 0) faults.push_back(std::to_string(reused) + " finished files' names used again");
  if (runningChildren() > 0) faults.push_back("an encoder is still running");
  if (filesBelow(media) != mediaBefore) faults.push_back("the source folder changed");
  for (const auto& entry : fs::directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    if (name != "media" && name != "out" && name != "home") {
      faults.push_back("a file outside the output folder: " + name);
    }
  }
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (entry.is_regular_file() && !outputs.contains(entry.path().string())) {
      faults.push_back("a file the batch did not name: " + entry.path().string());
    }
  }

  std::printf("soak: %d jobs in %.1f s: %d Finish, %d Stop, %d Error; %d pauses, %d stops\n", jobs,
              seconds, endings[JobStatus::Finish], endings[JobStatus::Stop],
              endings[JobStatus::Error], pauses, stops);
  std::printf("soak: resident memory %ld kB after the first %d jobs, %ld kB after the last\n",
              firstFiftyKb, std::min(50, jobs), lastKb);
  for (const std::string& fault : faults) std::printf("soak: FAULT %s\n", fault.c_str());
  fs::remove_all(root);
  return faults.empty() ? 0 : 1;
}
