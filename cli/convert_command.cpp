#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "cli/commands.h"
#include "conversion/conversion_session.h"
#include "conversion/intake_refusals.h"
#include "conversion/job_plan.h"
#include "conversion/job_record.h"
#include "conversion/output_name.h"
#include "conversion/progress_line.h"
#include "conversion/progress_text.h"
#include "conversion/source_intake.h"
#include "model/text.h"
#include "model/time_text.h"
#include "platform/inert_seams.h"
#include "platform/interrupt_watch.h"
#include "platform/queue_dispatcher.h"
#include "platform/shell_line.h"
#include "platform/system_files.h"
#include "platform/system_processes.h"
#include "platform/terminal.h"
#include "platform/user_folders.h"
#include "platform/utf8_path.h"
#include "profiles/catalogue.h"
#include "shell/language_table.h"
#include "shell/settings_file.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

/// An encoder that stops this far short of the job's length has most likely met a damaged or
/// cut-off source; the run still counts as finished, but the user is told.
constexpr double kShortRunShare = 0.95;

/// The least wall time between two progress objects of one job: at most four a second.
constexpr double kProgressObjectSeconds = 0.25;

struct ConvertOptions {
  std::optional<int> profile;
  std::optional<int> size, video, audio, channel;
  std::string start, end, output;
  bool dryRun = false;  ///< print the jobs' command lines and convert nothing
  bool plan = false;    ///< print the jobs' command lines, their output names reserved
  bool json = false;
  bool progress = false;  ///< with `json`, one object per encoder progress line as well
  int filesAtOnce = 1;    ///< jobs converting at once; 0 one per processor core
  std::vector<std::string> files;
};

/// What vconv prints about one source: how its job went, as far as it got.
struct SourceOutcome {
  std::string title;
  std::string infile;
  JobStatus status = JobStatus::Waiting;  ///< Refused, Skipped, or the job's status at the end
  std::string reason;                     ///< why it was refused, failed or skipped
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

Json recordJson(const intputrec& record) {
  return {{"infile", record.infile},
          {"outfile", record.outfile},
          {"commandline", commandLineText(record)},
          {"argv", commandArgv(record)}};
}

Json outcomeJson(const SourceOutcome& outcome) {
  Json object{{"title", outcome.title}, {"infile", outcome.infile}};
  if (outcome.record) object.update(recordJson(*outcome.record));
  object["status"] = jobStatusName(outcome.status);
  if (!outcome.reason.empty()) object["reason"] = outcome.reason;
  if (outcome.end) object["reached_seconds"] = outcome.end->reachedSeconds;
  return object;
}

/// A time left for JSON: seconds, or null while unknown.
Json secondsJson(const std::optional<double>& seconds) {
  return seconds ? Json(*seconds) : Json(nullptr);
}

/// Prints each checked job's command line, or its JSON object marked `status`, with the output
/// name that `namer` gives it; stdout holds these lines alone. A job that cannot be planned is
/// told on stderr and makes the result kFailed.
int printJobs(const ConversionSession& session, const std::string& folder,
              const ConvertOptions& options, OutputNamer& namer, std::string_view status) {
  const QualitySelection picks = selectionOf(session.quality);
  const JobPlanInputs inputs{session.job, session.list, session.profile, picks, folder};
  int result = 0;
  for (int row = 0; row < session.list.count(); ++row) {
    if (!session.list.row(row).checked) continue;
    const JobRecordResult planned = planJob(inputs, row, namer);
    if (!planned) {
      std::fprintf(stderr, "vconv: %s: %s\n",
                   escapeControls(session.list.info(row).filename).c_str(),
                   problemText(planned.error()).c_str());
      result = kFailed;
      continue;
    }
    if (!options.json) {
      std::printf("%s\n", systemShellLine(commandArgv(*planned)).c_str());
      continue;
    }
    Json object{{"title", session.list.cell(row, kColumnTitle)}};
    object.update(recordJson(*planned));
    object["estimate_kbps"] = bitRateEstimate(session.list.info(row), session.profile, picks);
    object["output_size"] = session.list.cell(row, kColumnOutputSize);
    object["status"] = status;
    std::printf("%s\n", dumpJson(object).c_str());
  }
  return result;
}

/// The jobs as commands that run anywhere the same paths are seen: each output name is
/// reserved now, as a run reserves it, so later plans and runs into the folder pick others.
/// A job whose paths hold a line break would span lines of a plan of command lines, so there
/// its file is refused; a JSON object keeps the break escaped on its one line.
int printPlan(ConversionSession& session, Files& files, const std::string& folder,
              const ConvertOptions& options) {
  if (const auto created = createOutputFolder(files, folder); !created) {
    std::fprintf(stderr, "vconv: %s\n", problemText(created.error()).c_str());
    return kFailed;
  }
  int result = 0;
  for (int row = 0; row < session.list.count(); ++row) {
    const std::string& infile = session.list.info(row).filename;
    if (options.json || !session.list.row(row).checked ||
        (infile.find('\n') == std::string::npos && folder.find('\n') == std::string::npos)) {
      continue;
    }
    std::fprintf(stderr, "vconv: %s: a line break in its paths would split its line of the plan\n",
                 escapeControls(infile).c_str());
    session.list.setChecked(row, false);
    result = kFailed;
  }
  ReservingNamer namer(files);
  if (printJobs(session, folder, options, namer, "planned") != 0) result = kFailed;
  return result;
}

/// What a finished job's line adds: the encoder's reason for an error, a warning for a run
/// that stopped well short of the job's length.
std::string endNote(const JobEnd& end) {
  if (end.status == JobStatus::Error && !end.reason.empty()) return " (" + end.reason + ")";
  if (end.status != JobStatus::Finish || end.lengthSeconds <= 0 ||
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

/// Runs the batch into `folder`, printing each row's status as it moves. Fills in each row's
/// outcome from the session's events: the record of its job, and how it ended or that the
/// stopped batch skipped it.
void runBatch(ConversionSession& session, QueueDispatcher& dispatcher, const std::string& folder,
              const ConvertOptions& options, std::vector<SourceOutcome>& outcomes) {
  std::FILE* progress = options.json ? stderr : stdout;
  const bool terminal = isTerminal(progress);
  const auto title = [&](int row) { return escapeControls(session.list.cell(row, kColumnTitle)); };
  session.events.jobStarted.add(
      [&](int row, const intputrec& record) { outcomes[row].record = record; });
  session.events.jobEnded.add([&](int row, const JobEnd& end) {
    outcomes[row].status = end.status;
    outcomes[row].reason = end.reason;
    if (end.status == JobStatus::Skipped) return;
    outcomes[row].end = end;
    std::fprintf(progress, terminal ? "\r%s: %s%s\033[K\n" : "%s: %s%s\n", title(row).c_str(),
                 std::string(jobStatusName(end.status)).c_str(),
                 escapeControls(endNote(end)).c_str());
    std::fflush(progress);
  });
  std::vector<TimeLeft> timeLeft(outcomes.size());
  std::vector<std::optional<double>> lastObject(outcomes.size());
  session.events.reported.add([&](int row, int32_t value, const TimeLeft& left) {
    timeLeft[row] = left;
    if (!options.progress) return;
    const double now = session.clock();
    if (lastObject[row] && now - *lastObject[row] < kProgressObjectSeconds) return;
    lastObject[row] = now;
    const Json object{{"event", "progress"},
                      {"title", outcomes[row].title},
                      {"percent", value / 100.0},
                      {"eta_seconds", secondsJson(left.job)},
                      {"batch_eta_seconds", secondsJson(left.batch)}};
    std::printf("%s\n", dumpJson(object).c_str());
    std::fflush(stdout);
  });
  if (terminal) {
    // One file at a time: its own percentage and time left; several: the batch's.
    session.events.rowStatus.add([&](int row, JobStatus status, int32_t value) {
      if (status != JobStatus::Running || filesAtOnceFor(options.filesAtOnce) != 1) return;
      std::fprintf(progress, "\r%s: %s%s\033[K", title(row).c_str(), percentageText(value).c_str(),
                   timeLeftNote(timeLeft[row]).c_str());
      std::fflush(progress);
    });
    session.events.progress.add([&](const BatchProgress& shown) {
      if (shown.running == 0) return;
      std::fprintf(progress, "\r%s\033[K", progressLine(shown).c_str());
      std::fflush(progress);
    });
  }
  bool ended = false;
  session.events.batchEnded.add([&ended] { ended = true; });
  // The caller starts only with a checked row and an output folder, so the batch starts, and
  // its end (even of jobs that could not start) is told.
  session.start(folder);
  while (!ended) dispatcher.waitAndProcessEvents();
  dispatcher.processEvents();
}

int runConvert(const ConvertOptions& options, const std::string& argv0) {
  QueueDispatcher dispatcher;
  ConversionSession* running = nullptr;
  // Before any other thread starts, so that every thread leaves the signals to the watch.
  const InterruptWatch interrupts(dispatcher, [&running](int) {
    if (running != nullptr) running->stop();
  });
  SystemProcesses processes(dispatcher);
  SystemFiles disk;
  InertShell shell;
  StderrPrompter prompter;
  const ProgramPaths paths = currentProgramPaths(argv0);
  // The language table's refusals; vconv shows no hint, so its hint element goes nowhere.
  UiModel noHint;
  LanguageTable texts(paths, noHint, prompter, [] { return false; });
  // The user's quality store is the window's: vconv's picks come from its options alone.
  const std::unique_ptr<SleepInhibitor> sleep = systemSleepInhibitor("vconv");
  ConversionSession session(
      SessionSeams{dispatcher, processes, prompter, shell, texts, disk, *sleep},
      QualityStore::defaultsOnly(), paths.folder);
  running = &session;
  session.batch.filesAtOnce = options.filesAtOnce;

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
      options.output.empty() ? defaultOutputFolder(currentUserFolders()) : options.output;
  if (output.empty()) {
    std::fprintf(stderr, "vconv: this account has no home folder; name one with --output\n");
    return kUsageError;
  }

  std::vector<std::string> files;
  for (const std::string& file : options.files) {
    std::error_code ignored;
    files.push_back(
        utf8FromPath(std::filesystem::absolute(pathFromUtf8(file), ignored).lexically_normal()));
  }
  const IntakeReport intake = session.addSources(files);
  // One line per refused file, however many there are.
  for (const Refusal& refusal : intake.refused) {
    std::fprintf(stderr, "vconv: %s\n", escapeControls(refusalLine(refusal)).c_str());
  }
  if (interrupts.signal() != 0) return 128 + interrupts.signal();
  if (intake.encoderProblem) return kFailed;
  if (!session.selectProfile(profile)) return kFailed;
  if (!pick(session.quality, QualityList::size, options.size, "--size") ||
      !pick(session.quality, QualityList::video, options.video, "--video") ||
      !pick(session.quality, QualityList::audio, options.audio, "--audio") ||
      !pick(session.quality, QualityList::channel, options.channel, "--channel")) {
    return kUsageError;
  }
  std::vector<SourceOutcome> outcomes(session.list.count());
  for (int row = 0; row < session.list.count(); ++row) {
    outcomes[row].title = session.list.cell(row, kColumnTitle);
    outcomes[row].infile = session.list.info(row).filename;
  }
  // A trim that does not fit a file refuses that file alone.
  bool refused = !intake.refused.empty();
  const int trimRefusals = session.events.jobEnded.add([&](int row, const JobEnd& end) {
    std::fprintf(stderr, "vconv: %s: %s\n", escapeControls(outcomes[row].infile).c_str(),
                 end.reason.c_str());
    outcomes[row].status = end.status;
    outcomes[row].reason = end.reason;
    refused = true;
  });
  session.trimEvery(
      options.start.empty() ? std::nullopt : std::optional(secondsFromHhmmss(options.start)),
      options.end.empty() ? std::nullopt : std::optional(secondsFromHhmmss(options.end)));
  session.events.jobEnded.remove(trimRefusals);
  const std::string folder = outputFolderFromText(output);

  int status = refused ? kFailed : 0;
  if (options.dryRun) {
    PredictingNamer namer(disk);
    if (printJobs(session, folder, options, namer, "dry-run") != 0) status = kFailed;
    return status;
  }
  if (options.plan) {
    if (printPlan(session, disk, folder, options) != 0) status = kFailed;
    return status;
  }
  if (std::any_of(session.list.rows().begin(), session.list.rows().end(),
                  [](const JobRow& row) { return row.checked; })) {
    runBatch(session, dispatcher, folder, options, outcomes);
  }
  if (options.json) {
    for (const SourceOutcome& outcome : outcomes)
      std::printf("%s\n", dumpJson(outcomeJson(outcome)).c_str());
    for (const Refusal& refusal : intake.refused) {
      std::printf(
          "%s\n",
          dumpJson(
              outcomeJson(SourceOutcome{
                  titleOf(refusal.path), refusal.path, JobStatus::Refused, refusal.reason, {}, {}}))
              .c_str());
    }
  }
  for (const SourceOutcome& outcome : outcomes) {
    if (outcome.status != JobStatus::Finish) status = kFailed;
  }
  if (session.list.count() == 0) status = kFailed;
  if (interrupts.signal() != 0) return 128 + interrupts.signal();
  return status;
}

/// Adds a verb that runs `options` through runConvert, with the options `convert` and `plan`
/// share: the profile, its picks, the trim, the output folder and the JSON form.
CLI::App* addJobVerb(CLI::App& app, CommandContext& context, const std::string& name,
                     const std::string& description,
                     const std::shared_ptr<ConvertOptions>& options) {
  CLI::App* verb = app.add_subcommand(name, description);
  verb->add_option("--profile", options->profile,
                   "profile number (vconv profiles); without it, the edition's default "
                   "profile (1 for vconv), named on stderr");
  verb->add_option("--size", options->size, "item index of the frame-size list");
  verb->add_option("--video", options->video, "item index of the video-quality list");
  verb->add_option("--audio", options->audio, "item index of the audio-quality list");
  verb->add_option("--channel", options->channel, "item index of the channel list");
  verb->add_option("--start", options->start, "trim start HH:MM:SS for every file");
  verb->add_option("--end", options->end, "trim end HH:MM:SS for every file");
  verb->add_option("--output", options->output, "output folder (default ~/My Video/)");
  verb->add_flag("--json", options->json, "one JSON object per file");
  verb->add_option("FILE", options->files, "source files")->required();
  verb->callback([options, &context] { context.exitStatus = runConvert(*options, context.argv0); });
  return verb;
}

}  // namespace

void addConvertCommand(CLI::App& app, CommandContext& context) {
  auto options = std::make_shared<ConvertOptions>();
  CLI::App* convert =
      addJobVerb(app, context, "convert",
                 "Convert files with a profile, printing each file's progress and status", options);
  convert->add_flag(
      "--dry-run", options->dryRun,
      "print the encoder command lines, quoted for the system's shell (a POSIX shell; "
      "cmd.exe on Windows), and convert nothing");
  convert
      ->add_flag("--progress", options->progress,
                 "with --json, also one progress object per encoder progress line (at most four "
                 "a second per file), with the time left of the file and of the batch")
      ->needs(convert->get_option("--json"));
  convert
      ->add_option("-j,--jobs", options->filesAtOnce,
                   "files converted at once (default 1; 0: one per processor core)")
      ->check(CLI::NonNegativeNumber);
}

void addPlanCommand(CLI::App& app, CommandContext& context) {
  auto options = std::make_shared<ConvertOptions>();
  options->plan = true;
  addJobVerb(app, context, "plan",
             "Print one command line per job for the system's shell (a POSIX shell; cmd.exe on "
             "Windows), its output name reserved, and convert nothing",
             options);
}
