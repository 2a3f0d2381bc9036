#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "cli/commands.h"
#include "cli/terminal_text.h"
#include "conversion/job_plan.h"
#include "conversion/job_record.h"
#include "conversion/output_name.h"
#include "conversion/source_intake.h"
#include "model/text.h"
#include "model/time_text.h"
#include "platform/inert_seams.h"
#include "platform/interrupt_watch.h"
#include "platform/process_posix.h"
#include "platform/queue_dispatcher.h"
#include "platform/terminal.h"
#include "platform/user_folders.h"
#include "profiles/catalogue.h"
#include "shell/main_window.h"
#include "shell/settings_file.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

/// The statuses of sources that no job ran for: refused before the batch, or never reached
/// because the batch was stopped.
constexpr const char* kStatusRefused = "Refused";
constexpr const char* kStatusSkipped = "Skipped";
constexpr const char* kBatchStoppedReason = "the batch was stopped";

/// An encoder that stops this far short of the job's length has most likely met a damaged or
/// cut-off source; the run still counts as finished, but the user is told.
constexpr double kShortRunShare = 0.95;

struct ConvertOptions {
  std::optional<int> profile;
  std::optional<int> size, video, audio, channel;
  std::string start, end, output;
  bool dryRun = false;
  bool json = false;
  std::vector<std::string> files;
};

/// What vconv prints about one source: how its job went, as far as it got.
struct SourceOutcome {
  std::string title;
  std::string infile;
  std::string status;  ///< "Refused", "Skipped", or the job's status at the end
  std::string reason;  ///< why it was refused, failed or skipped
  std::optional<intputrec> record;
  std::optional<JobEnd> end;
};

/// One line of JSON; bytes of file names that are not UTF-8 are replaced, never fatal.
std::string dumpJson(const Json& object) {
  return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

/// Picks item `index` of a rebuilt quality list; false when the list has no such item.
bool pick(QualityBoxes& boxes, QualityList which, const std::optional<int>& index,
          const char* option) {
  if (!index || boxes.pick(which, *index)) return true;
  std::fprintf(stderr, "vconv: %s %d: the profile's list has %zu items\n", option, *index,
               boxes.list(which).items.size());
  return false;
}

/// A time option, checked: empty, or a clock text "HH:MM:SS".
bool validTimeOption(const std::string& text) {
  if (text.empty() || (text.size() == 8 && parseClock(text))) return true;
  std::fprintf(stderr, "vconv: '%s' is not a time HH:MM:SS\n", escapeControls(text).c_str());
  return false;
}

/// Applies --start/--end to every row as closing the trim window would. A row whose source is
/// too short for the times is refused alone: unchecked, with its reason in `refused`.
void applyTrim(Tfm_main& window, const ConvertOptions& options,
               std::vector<SourceOutcome>& refused) {
  if (options.start.empty() && options.end.empty()) return;
  for (int row = 0; row < window.lv.count(); ++row) {
    const TimeWindow& trim = window.lv.window(row);
    const int32_t start = options.start.empty() ? 0 : secondsFromHhmmss(options.start);
    int32_t end = options.end.empty() ? trim.fullseconds : secondsFromHhmmss(options.end);
    if (trim.fullseconds > 0) end = std::min(end, trim.fullseconds);
    if (start < end) {
      window.lv.setTrim(row, start, end);
      continue;
    }
    const std::string reason = "the start " + hhmmssFromSeconds(start) + " is not before the end " +
                               hhmmssFromSeconds(end);
    std::fprintf(stderr, "vconv: %s: %s\n", escapeControls(window.lv.info(row).filename).c_str(),
                 reason.c_str());
    window.lv.setChecked(row, false);
    refused.push_back(SourceOutcome{window.lv.cell(row, kColumnTitle),
                                    window.lv.info(row).filename,
                                    kStatusRefused,
                                    reason,
                                    {},
                                    {}});
  }
  window.refreshOutputSizes();
}

Json recordJson(const intputrec& record) {
  return {{"infile", record.infile},
          {"outfile", record.outfile},
          {"commandline", commandLineText(record)},
          {"argv", commandArgv(record)}};
}

Json outcomeJson(const SourceOutcome& outcome) {
  Json object{{"title", outcome.title}, {"infile", outcome.infile}};
  if (outcome.record) object.update(recordJson(*outcome.record));
  object["status"] = outcome.status;
  if (!outcome.reason.empty()) object["reason"] = outcome.reason;
  if (outcome.end) object["reached_seconds"] = outcome.end->reachedSeconds;
  return object;
}

/// Prints each planned job's command line, with the names the real run would choose.
int dryRun(Tfm_main& window, const std::string& folder, const ConvertOptions& options) {
  const QualitySelection picks = selectionOf(window.quality);
  const JobPlanInputs inputs{window.job, window.lv, window.currentProfile, picks, folder};
  PredictingNamer namer;
  int status = 0;
  for (int row = 0; row < window.lv.count(); ++row) {
    if (!window.lv.row(row).checked) continue;
    const JobRecordResult planned = planJob(inputs, row, namer);
    if (!planned) {
      std::fprintf(stderr, "vconv: %s: %s\n", escapeControls(window.lv.info(row).filename).c_str(),
                   planned.error().c_str());
      status = kFailed;
      continue;
    }
    if (!options.json) {
      std::printf("%s\n", shellCommandLine(commandArgv(*planned)).c_str());
      continue;
    }
    Json object{{"title", window.lv.cell(row, kColumnTitle)}};
    object.update(recordJson(*planned));
    object["estimate_kbps"] = bitRateEstimate(window.lv.info(row), window.currentProfile, picks);
    object["output_size"] = window.lv.cell(row, kColumnOutputSize);
    object["status"] = "dry-run";
    std::printf("%s\n", dumpJson(object).c_str());
  }
  return status;
}

/// What a finished job's line adds: the encoder's reason for an error, a warning for a run
/// that stopped well short of the job's length.
std::string endNote(const JobEnd& end) {
  if (end.status == kStatusError && !end.reason.empty()) return " (" + end.reason + ")";
  if (end.status != kStatusFinish || end.lengthSeconds <= 0 ||
      end.reachedSeconds >= kShortRunShare * end.lengthSeconds) {
    return {};
  }
  char note[160];
  std::snprintf(note, sizeof note,
                " (warning: the encoder reached %.2f s of %d s; the source may be damaged or cut "
                "short)",
                end.reachedSeconds, end.lengthSeconds);
  return note;
}

/// Runs the batch, printing each row's status as it moves. Fills in each row's outcome.
void runBatch(Tfm_main& window, QueueDispatcher& dispatcher, const ConvertOptions& options,
              std::vector<SourceOutcome>& outcomes) {
  std::FILE* progress = options.json ? stderr : stdout;
  const bool terminal = isTerminal(progress);
  const auto title = [&](int row) { return escapeControls(window.lv.cell(row, kColumnTitle)); };
  window.jobStarts.add([&](int row, const intputrec& record) { outcomes[row].record = record; });
  window.jobEnds.add([&](int row, const JobEnd& end) {
    outcomes[row].end = end;
    std::fprintf(progress, terminal ? "\r%s: %s%s\033[K\n" : "%s: %s%s\n", title(row).c_str(),
                 end.status.c_str(), escapeControls(endNote(end)).c_str());
    std::fflush(progress);
  });
  if (terminal) {
    window.lv.observers.add([&](const JobListChange& change) {
      if (change.kind != JobListChange::Kind::Cell || change.column != kColumnStatus) return;
      const std::string& status = window.lv.cell(change.first, kColumnStatus);
      if (!status.ends_with('%')) return;
      std::fprintf(progress, "\r%s: %s\033[K", title(change.first).c_str(), status.c_str());
      std::fflush(progress);
    });
  }
  window.bt_startClick();
  while (window.batch.converting) dispatcher.waitAndProcessEvents();
  dispatcher.processEvents();
  for (SourceOutcome& outcome : outcomes) {
    if (outcome.status == kStatusRefused) continue;
    if (!outcome.end) {
      outcome.status = kStatusSkipped;
      outcome.reason = kBatchStoppedReason;
      continue;
    }
    outcome.status = outcome.end->status;
    outcome.reason = outcome.end->reason;
  }
}

int runConvert(const ConvertOptions& options, const std::string& argv0) {
  QueueDispatcher dispatcher;
  Tfm_main* running = nullptr;
  // Before any other thread starts, so that every thread leaves the signals to the watch.
  const InterruptWatch interrupts(dispatcher, [&running](int) {
    if (running != nullptr) running->Bt_ConvertstopClick();
  });
  PosixProcesses processes(dispatcher);
  InertShell shell;
  StderrPrompter prompter;
  NoDialogs dialogs;
  NoTray tray;
  NoTimers timers;
  NullPreviewEngine preview;
  const ProgramPaths paths = currentProgramPaths(argv0);
  Tfm_main window(Seams{dispatcher, processes, shell, prompter, dialogs, tray, timers, preview},
                  paths, currentUserFolders(), Persistence::None);
  running = &window;

  int profile = 0;
  if (options.profile) {
    profile = *options.profile;
  } else {
    profile = defaultProfileFor(paths.executableName);
    std::fprintf(stderr, "vconv: no --profile given: converting with profile %d, %s\n", profile,
                 std::string(displayNameOf(profile).value_or("")).c_str());
  }
  if (!isProfile(profile)) {
    std::fprintf(stderr, "vconv: %d is not a profile number (see vconv profiles)\n", profile);
    return kUsageError;
  }
  if (!validTimeOption(options.start) || !validTimeOption(options.end)) return kUsageError;
  const std::string output =
      options.output.empty() ? defaultOutputFolder(window.userFolders()) : options.output;
  if (output.empty()) {
    std::fprintf(stderr, "vconv: this account has no home folder; name one with --output\n");
    return kUsageError;
  }

  std::vector<std::string> files;
  for (const std::string& file : options.files) {
    std::error_code ignored;
    files.push_back(std::filesystem::absolute(file, ignored).lexically_normal().string());
  }
  const IntakeReport intake = window.addSources(files);
  if (interrupts.signal() != 0) return 128 + interrupts.signal();
  if (!intake.encoderProblem.empty()) return kFailed;
  if (window.selectProfile(profile)) return kFailed;
  if (!pick(window.quality, QualityList::size, options.size, "--size") ||
      !pick(window.quality, QualityList::video, options.video, "--video") ||
      !pick(window.quality, QualityList::audio, options.audio, "--audio") ||
      !pick(window.quality, QualityList::channel, options.channel, "--channel")) {
    return kUsageError;
  }
  std::vector<SourceOutcome> refused;
  for (const Refusal& refusal : intake.refused) {
    refused.push_back(
        SourceOutcome{titleOf(refusal.path), refusal.path, kStatusRefused, refusal.reason, {}, {}});
  }
  applyTrim(window, options, refused);
  window.refreshOutputSizes();
  const std::string folder = outputFolderFromText(output);
  window.ed_outputChange(folder);

  int status = refused.empty() ? 0 : kFailed;
  if (options.dryRun) {
    if (dryRun(window, folder, options) != 0) status = kFailed;
    return status;
  }
  std::vector<SourceOutcome> outcomes(window.lv.count());
  for (int row = 0; row < window.lv.count(); ++row) {
    outcomes[row].title = window.lv.cell(row, kColumnTitle);
    outcomes[row].infile = window.lv.info(row).filename;
  }
  // Rows refused by the trim keep their refusal; files the intake refused have no row.
  for (const SourceOutcome& outcome : refused) {
    for (SourceOutcome& row : outcomes) {
      if (row.infile == outcome.infile && row.status.empty()) row = outcome;
    }
  }
  if (std::any_of(window.lv.rows().begin(), window.lv.rows().end(),
                  [](const JobRow& row) { return row.checked; })) {
    runBatch(window, dispatcher, options, outcomes);
  }
  if (options.json) {
    for (const SourceOutcome& outcome : outcomes)
      std::printf("%s\n", dumpJson(outcomeJson(outcome)).c_str());
    for (const Refusal& refusal : intake.refused) {
      std::printf(
          "%s\n",
          dumpJson(
              outcomeJson(SourceOutcome{
                  titleOf(refusal.path), refusal.path, kStatusRefused, refusal.reason, {}, {}}))
              .c_str());
    }
  }
  for (const SourceOutcome& outcome : outcomes) {
    if (outcome.status != kStatusFinish) status = kFailed;
  }
  if (window.lv.count() == 0) status = kFailed;
  if (interrupts.signal() != 0) return 128 + interrupts.signal();
  return status;
}

}  // namespace

void addConvertCommand(CLI::App& app, CommandContext& context) {
  auto options = std::make_shared<ConvertOptions>();
  CLI::App* convert = app.add_subcommand(
      "convert", "Convert files with a profile, printing each file's progress and status");
  convert->add_option("--profile", options->profile,
                      "profile number (vconv profiles); without it, the edition's default "
                      "profile (1 for vconv), named on stderr");
  convert->add_option("--size", options->size, "item index of the frame-size list");
  convert->add_option("--video", options->video, "item index of the video-quality list");
  convert->add_option("--audio", options->audio, "item index of the audio-quality list");
  convert->add_option("--channel", options->channel, "item index of the channel list");
  convert->add_option("--start", options->start, "trim start HH:MM:SS for every file");
  convert->add_option("--end", options->end, "trim end HH:MM:SS for every file");
  convert->add_option("--output", options->output, "output folder (default ~/My Video/)");
  convert->add_flag("--dry-run", options->dryRun,
                    "print the encoder command lines, quoted for a POSIX shell, and convert "
                    "nothing");
  convert->add_flag("--json", options->json, "one JSON object per file");
  convert->add_option("FILE", options->files, "source files")->required();
  convert->callback(
      [options, &context] { context.exitStatus = runConvert(*options, context.argv0); });
}
