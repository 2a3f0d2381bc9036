#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/batch_driver.h"
#include "conversion/batch_events.h"
#include "conversion/batch_meter.h"
#include "conversion/batch_state.h"
#include "conversion/intake_refusals.h"
#include "conversion/intputrec.h"
#include "conversion/job_list.h"
#include "conversion/job_status.h"
#include "conversion/probes_side_by_side.h"
#include "conversion/runner.h"
#include "conversion/source_intake.h"
#include "model/observers.h"
#include "model/problem.h"
#include "model/text_lookup.h"
#include "platform/dispatcher.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/prompter.h"
#include "platform/shell.h"
#include "platform/sleep_inhibitor.h"
#include "profiles/current_profile.h"
#include "profiles/profile_selection.h"
#include "profiles/quality_lists.h"
#include "profiles/quality_store.h"

/// The reason of a checked row that a stopped batch never reached.
inline constexpr const char* kBatchStoppedReason = "the batch was stopped";

/// What a session asks of the world; the references must outlive it.
struct SessionSeams {
  Dispatcher& ui;  ///< delivers the probe's and the encoder's events
  Processes& processes;
  Prompter& prompter;
  Shell& shell;           ///< carries out the finish action
  TextLookup& texts;      ///< the refusals during a batch or a preview
  Files& files;           ///< the sources, the output folders and names
  SleepInhibitor& sleep;  ///< keeps the machine awake while a batch converts
};

/// What an intake of several sources did.
struct IntakeReport {
  int added = 0;
  std::vector<Refusal> refused;           ///< in the order of the sources
  std::optional<Problem> encoderProblem;  ///< set when the encoder could not be started at all
  bool cancelled = false;                 ///< the intake was cancelled before its last source
};

/// How far an intake has come: how many of its sources are taken (added or refused).
struct IntakeCount {
  int taken = 0;
  int total = 0;
  bool running = true;  ///< false once the intake has ended, run through or cancelled
};

/// What a session tells while it works: typed values, never texts. All are told on the
/// user-interface thread. Whether a batch converts is told by `batch.observers`.
struct SessionEvents {
  /// A row's status changed while its job ran: Running or Paused with the progress in
  /// hundredths of a percent, or its end (Finish, Error, Stop).
  Observers<int, JobStatus, int32_t> rowStatus;
  /// What the bar and the hint show moved, or the display is to be emptied (value 0).
  Observers<const BatchProgress&> progress;
  /// A running row's encoder reported progress: its value in hundredths of a percent, and the
  /// time left of its job (unknown before the job's second report) and of the batch. Told
  /// before the row's status.
  Observers<int, int32_t, const TimeLeft&> reported;
  /// The batch was halted (true) or continues (false).
  Observers<bool> pauseChanged;
  /// A job's encoder was started for a row with this record.
  Observers<int, const intputrec&> jobStarted;
  /// A row will not run again in this batch: its job ended (Finish, Error, Stop), a trim that
  /// does not fit it refused it (Refused), or a stopped batch never reached it (Skipped). The
  /// end holds the reason and the output time the encoder reached.
  Observers<int, const JobEnd&> jobEnded;
  /// The batch ended, run through or stopped; a stopped batch's skipped rows are told first.
  Observers<> batchEnded;
  /// An intake started, took a source, or ended.
  Observers<const IntakeCount&> intake;
};

/// One conversion session without any toolkit: the job list and the record of the running
/// job, the chosen profile and quality picks, the intake of sources, and the batch that plans
/// and converts the checked rows. The window and vconv each own one and show its events.
/// The "Output Size" cells follow the session's own notices: a row's when its length changes
/// (a trim), every row's when the picks or the profile change or a finish action is stored.
class ConversionSession {
 public:
  /// `programFolder` holds the encoder ("register.dat") and "profiles.pop"; it ends in '/'.
  ConversionSession(SessionSeams seams, QualityStore store, std::string programFolder);
  ConversionSession(const ConversionSession&) = delete;
  ConversionSession& operator=(const ConversionSession&) = delete;

  JobList list;
  intputrec job;  ///< the record of the running job; its encoder and working folder are set
  CurrentProfile profile;
  QualityBoxes quality;
  BatchState batch;
  SessionEvents events;
  /// Whether a preview plays now: a batch does not start then. Empty means never.
  std::function<bool()> previewActive;
  /// The wall time in seconds that the time left is measured against; a steady clock unless
  /// replaced.
  std::function<double()> clock;

  /// Selects profile `number` through the selection routine and refreshes the estimates. An
  /// error (profiles.pop cannot be read) and each warning go to the prompter's error box; the
  /// error is returned.
  std::expected<void, Problem> selectProfile(int number, SelectionHooks hooks = {});

  /// Runs the intake of the paths, up to `probesAtOnce` probes side by side, and adds the rows
  /// of the accepted ones, checked, in the order of the paths. A probe that refuses its file is
  /// run once more; a file refused twice is in the report with its reason, for the caller to
  /// tell. An encoder that cannot be started is reported once in the error box and ends the
  /// intake. Events are processed while it waits; `stop` cancels it. Does nothing while an
  /// intake runs.
  IntakeReport addSources(const std::vector<std::string>& paths);
  /// Whether an intake runs now.
  bool adding() const { return adding_; }
  /// How many probes an intake runs at once; one per processor core unless set.
  int probesAtOnce = probesPerCore();

  /// Trims every row from `start` to `end` seconds (its whole length where one is missing, its
  /// length at most) as closing the trim window does. A row whose source is too short for the
  /// times is refused alone: unchecked, and told as Refused with its reason.
  void trimEvery(std::optional<int32_t> start, std::optional<int32_t> end);

  /// The start command: converts the checked rows into the folder `outputFolderText` names.
  void start(std::string_view outputFolderText);
  /// The pause toggle of a running batch.
  void pause();
  /// The stop routine. Of a running intake: no further source is probed, the probes that run
  /// end and their rows are added. Of a running batch: the checked rows it did not reach are
  /// Skipped.
  void stop();
  /// Jobs converting now.
  int runningJobs() const { return driver_.runningJobs(); }
  /// Whether any encoder, of a job or of a still image, has not ended yet.
  bool encoderActive() const { return driver_.encoderActive(); }
  /// A still image of `row` at `shownTime` into the folder `outputFolderText` names.
  void takeSnapshot(std::string_view outputFolderText, int row, std::string_view shownTime);

  QualityStore& store() { return store_; }

 private:
  /// Adds the row of an accepted source, checked, with its estimated output size.
  void appendIntakeRow(IntakeRow intake);
  void connectDriver();
  void connectOutputSizes();
  void batchChanged(BatchChange change);
  /// The length in seconds of the checked rows after `row`: the jobs still waiting.
  double waitingSeconds(int row) const;
  /// Tells the bar and the hint of `row`'s progress `value` and its console line.
  void tellProgress(int row, int32_t value, const std::string& line);
  /// Rewrites every row's "Output Size" cell for the current profile and picks.
  void refreshOutputSizes();

  SessionSeams seams_;
  std::string programFolder_;
  QualityStore store_;
  BatchDriver driver_;
  bool adding_ = false;      ///< an intake runs; a second one must not start
  bool cancelling_ = false;  ///< the running intake starts no further probe
  /// A profile selection runs: it changes the lists many times and refreshes the estimates
  /// once at its end.
  bool selecting_ = false;
  bool stopping_ = false;  ///< the user stopped the batch; its end is still to be told
  int reachedRow_ = -1;    ///< the last row the running batch started or passed
  /// Held from a batch's first job to its end, naming the job that runs.
  std::unique_ptr<SleepLock> awake_;
  BatchMeter meter_;
};
