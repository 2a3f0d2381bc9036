#include <unistd.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "cli/commands.h"
#include "cli/terminal_seams.h"
#include "conversion/job_plan.h"
#include "conversion/job_record.h"
#include "conversion/output_name.h"
#include "model/time_text.h"
#include "platform/process_posix.h"
#include "platform/queue_dispatcher.h"
#include "platform/user_folders.h"
#include "profiles/catalogue.h"
#include "shell/main_window.h"
#include "shell/settings_file.h"

namespace {

struct ConvertOptions {
  std::optional<int> profile;
  std::optional<int> size, video, audio, channel;
  std::string start, end, output;
  bool dryRun = false;
  bool json = false;
  std::vector<std::string> files;
};

/// Picks item `index` of a rebuilt quality list; false when the list has no such item.
bool pick(QualityBoxes& boxes, QualityList which, const std::optional<int>& index,
          const char* option) {
  if (!index || boxes.pick(which, *index)) return true;
  std::fprintf(stderr, "vconv: %s %d: the profile's list has %zu items\n", option, *index,
               boxes.list(which).items.size());
  return false;
}

/// Applies --start/--end to every row as closing the trim window would. False on bad times.
bool applyTrim(Tfm_main& window, const ConvertOptions& options) {
  if (options.start.empty() && options.end.empty()) return true;
  for (const std::string* text : {&options.start, &options.end}) {
    if (!text->empty() && (text->size() != 8 || !parseClock(*text))) {
      std::fprintf(stderr, "vconv: '%s' is not a time HH:MM:SS\n", text->c_str());
      return false;
    }
  }
  for (int row = 0; row < window.lv.count(); ++row) {
    const TimeWindow& trim = window.lv.window(row);
    const int32_t start = options.start.empty() ? 0 : secondsFromHhmmss(options.start);
    int32_t end = options.end.empty() ? trim.fullseconds : secondsFromHhmmss(options.end);
    if (trim.fullseconds > 0) end = std::min(end, trim.fullseconds);
    if (start >= end) {
      std::fprintf(stderr, "vconv: %s: the start %s is not before the end\n",
                   window.lv.info(row).filename.c_str(), hhmmssFromSeconds(start).c_str());
      return false;
    }
    window.lv.setTrim(row, start, end);
  }
  window.refreshOutputSizes();
  return true;
}

nlohmann::ordered_json jobJson(const Tfm_main& window, int row, const intputrec& record,
                               const std::string& status) {
  const int64_t estimate =
      bitRateEstimate(window.lv.info(row), window.currentProfile, selectionOf(window.quality));
  return {{"title", window.lv.cell(row, kColumnTitle)},
          {"infile", record.infile},
          {"outfile", record.outfile},
          {"commandline", commandLineText(record)},
          {"estimate_kbps", estimate},
          {"output_size", window.lv.cell(row, kColumnOutputSize)},
          {"status", status}};
}

/// One line of JSON; bytes of file names that are not UTF-8 are replaced, never fatal.
std::string dumpJson(const nlohmann::ordered_json& object) {
  return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

/// Fills every job's record as a job start would and prints its command line.
int dryRun(Tfm_main& window, const std::string& folder, const ConvertOptions& options) {
  const QualitySelection picks = selectionOf(window.quality);
  const JobPlanInputs inputs{window.job, window.lv, window.currentProfile, picks, folder};
  int status = 0;
  for (int row = 0; row < window.lv.count(); ++row) {
    const JobRecordResult planned = planJob(inputs, row, pathTaken);
    if (!planned) {
      std::fprintf(stderr, "vconv: %s: %s\n", window.lv.info(row).filename.c_str(),
                   planned.error().c_str());
      status = 1;
      continue;
    }
    if (options.json) {
      std::printf("%s\n", dumpJson(jobJson(window, row, *planned, "dry-run")).c_str());
    } else {
      std::printf("%s\n", commandLineText(*planned).c_str());
    }
  }
  return status;
}

/// Runs the batch, printing each row's status as it moves; returns the exit status.
int runBatch(Tfm_main& window, QueueDispatcher& dispatcher, const ConvertOptions& options) {
  std::FILE* progress = options.json ? stderr : stdout;
  const bool terminal = isatty(fileno(progress)) != 0;
  std::vector<std::string> shown(window.lv.count());
  std::vector<intputrec> records(window.lv.count());
  auto report = [&](bool final) {
    for (int row = 0; row < window.lv.count(); ++row) {
      const std::string& status = window.lv.cell(row, kColumnStatus);
      if (status == shown[row] || status == "Status") continue;
      if (row == window.batch.currentRow) records[row] = window.job;
      shown[row] = status;
      const bool ended = status.back() != '%';
      if (!terminal && !ended && !final) continue;
      std::fprintf(progress, terminal ? "\r%s: %s\033[K%s" : "%s: %s%s",
                   window.lv.cell(row, kColumnTitle).c_str(), status.c_str(),
                   ended || !terminal ? "\n" : "");
      std::fflush(progress);
    }
  };
  window.bt_startClick();
  while (window.batch.converting) {
    if (!window.runner().active()) {
      window.Bt_ConvertstopClick();  // the encoder could not be started; the reason is on stderr
      break;
    }
    dispatcher.waitAndProcessEvents();
    report(false);
  }
  dispatcher.processEvents();
  report(true);
  int status = 0;
  for (int row = 0; row < window.lv.count(); ++row) {
    const std::string& text = window.lv.cell(row, kColumnStatus);
    if (text != "Finish") status = 1;
    if (options.json)
      std::printf("%s\n", dumpJson(jobJson(window, row, records[row], text)).c_str());
  }
  return status;
}

int runConvert(const ConvertOptions& options, const std::string& argv0) {
  QueueDispatcher dispatcher;
  PosixProcesses processes(dispatcher);
  InertShell shell;
  TerminalPrompter prompter;
  NoDialogs dialogs;
  NoTray tray;
  NoTimers timers;
  NullPreviewEngine preview;
  const ProgramPaths paths = currentProgramPaths(argv0);
  Tfm_main window(Seams{dispatcher, processes, shell, prompter, dialogs, tray, timers, preview},
                  paths, currentUserFolders(), Persistence::None);

  const int profile = options.profile.value_or(defaultProfileFor(paths.executableName));
  if (!isProfile(profile)) {
    std::fprintf(stderr, "vconv: %d is not a profile number (see vconv profiles)\n", profile);
    return 2;
  }
  std::vector<std::string> files;
  for (const std::string& file : options.files) {
    std::error_code ignored;
    files.push_back(std::filesystem::absolute(file, ignored).lexically_normal().string());
  }
  const int added = window.addSources(files);
  if (window.selectProfile(profile)) return 1;
  if (!pick(window.quality, QualityList::size, options.size, "--size") ||
      !pick(window.quality, QualityList::video, options.video, "--video") ||
      !pick(window.quality, QualityList::audio, options.audio, "--audio") ||
      !pick(window.quality, QualityList::channel, options.channel, "--channel") ||
      !applyTrim(window, options)) {
    return 2;
  }
  window.refreshOutputSizes();
  const std::string output =
      options.output.empty() ? defaultOutputFolder(window.userFolders()) : options.output;
  if (output.empty()) {
    std::fprintf(stderr, "vconv: this account has no home folder; choose a folder with --output\n");
    return 2;
  }
  const std::string folder = outputFolderFromText(output);
  window.ed_outputChange(folder);

  const int refused = static_cast<int>(files.size()) - added;
  if (window.lv.count() == 0) return 1;
  const int status =
      options.dryRun ? dryRun(window, folder, options) : runBatch(window, dispatcher, options);
  return refused > 0 ? 1 : status;
}

}  // namespace

void addConvertCommand(CLI::App& app, CommandContext& context) {
  auto options = std::make_shared<ConvertOptions>();
  CLI::App* convert = app.add_subcommand(
      "convert", "Convert files with a profile, printing each file's progress and status");
  convert->add_option("--profile", options->profile, "profile number (vconv profiles)");
  convert->add_option("--size", options->size, "item index of the frame-size list");
  convert->add_option("--video", options->video, "item index of the video-quality list");
  convert->add_option("--audio", options->audio, "item index of the audio-quality list");
  convert->add_option("--channel", options->channel, "item index of the channel list");
  convert->add_option("--start", options->start, "trim start HH:MM:SS for every file");
  convert->add_option("--end", options->end, "trim end HH:MM:SS for every file");
  convert->add_option("--output", options->output, "output folder (default ~/My Video/)");
  convert->add_flag("--dry-run", options->dryRun, "print the encoder command lines only");
  convert->add_flag("--json", options->json, "one JSON object per job");
  convert->add_option("FILE", options->files, "source files")->required();
  convert->callback(
      [options, &context] { context.exitStatus = runConvert(*options, context.argv0); });
}
