#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/batch_events.h"
#include "conversion/batch_state.h"
#include "conversion/intputrec.h"
#include "conversion/job_list.h"
#include "conversion/output_name.h"
#include "conversion/runner.h"
#include "model/problem.h"
#include "model/text_lookup.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "platform/shell.h"
#include "profiles/current_profile.h"
#include "profiles/quality_lists.h"

/// Finish actions of a complete batch.
enum FinishAction : int32_t { kFinishNothing = 0, kFinishOpenFolder = 1, kFinishShutDown = 2 };

/// Everything the driver works with; the references must outlive it.
struct BatchContext {
  const JobList& list;            ///< the rows: read, never written
  const CurrentProfile& profile;  ///< the chosen profile
  const QualityBoxes& quality;    ///< the picks of the four lists
  /// The encoder and its working folder for every job; each job's filled record is stored back
  /// here as it starts.
  intputrec& record;
  Processes& processes;  ///< where each job's encoder runs
  BatchState& batch;
  Prompter& prompter;
  Shell& shell;
  TextLookup& texts;
  Files& files;  ///< where output folders are made and output names reserved
};

/// Converts the checked rows of the job list in their order, as many at once as the batch
/// state's files at once allow, each job with its own runner, and carries out the finish action
/// once, after the last job. Runs on the user-interface thread, driven by the start, pause and
/// stop commands and the end of each job's run. What happens is told through `events`.
class BatchDriver {
 public:
  /// Wires itself to the runner's progress and end of a run.
  explicit BatchDriver(BatchContext context);

  BatchEvents events;
  std::function<bool()> previewActive;  ///< whether a preview plays now

  /// The start command: does nothing while a batch converts, refuses during a preview (text
  /// 27), without a checked row and without an output folder, else starts the jobs of the first
  /// checked rows, up to the files at once. Each job creates the output folder
  /// `outputFolderText` (the text of the output folder box) with every missing level and
  /// reserves its output name there before its encoder starts.
  void bt_startClick(std::string_view outputFolderText);

  /// `bt_images`: a still image of row `row` at `shownTime` (seconds as the encoder reads them,
  /// e.g. "4.480") into the folder of `outputFolderText`, made by the encoder. Refused with a
  /// warning during a batch and while an earlier image is still being made. Its end starts no job
  /// and only resets the progress; an image the encoder could not make leaves no file.
  void takeSnapshot(std::string_view outputFolderText, int row, std::string_view shownTime);

  /// The pause toggle: while a batch converts, halts every running encoder or continues them;
  /// their rows' status is Paused while halted, and no further job starts until the batch
  /// continues.
  void bt_pauseClick();

  /// The stop routine: while a batch converts, ends every running encoder, removes their
  /// unfinished outputs, marks their rows Stop, empties the progress, moves the current row
  /// past the list and leaves the converting state. The stopped runs' ends change nothing.
  void stop();

  /// Jobs converting now.
  int runningJobs() const;
  /// How many jobs the running batch converts at once (as of its start).
  int filesAtOnce() const { return filesAtOnce_; }
  /// Whether any encoder, of a job or of a still image, has not ended yet.
  bool encoderActive() const;

 private:
  /// The runner of one job at a time and what it runs.
  struct JobSlot {
    explicit JobSlot(Processes& processes) : runner(processes) {}
    ConversionRunner runner;
    int row = -1;                  ///< the row whose job runs here; -1 while the slot is free
    std::string unfinishedOutput;  ///< the output reserved for the job, until it finishes
    int32_t lengthSeconds = 0;     ///< the job's length
  };

  /// The end of `slot`'s run: marks its row Finish (or Error with the encoder's reason when it
  /// failed, and removes its unfinished output) and starts the next checked rows or ends the
  /// batch. The end of a stopped run changes nothing.
  ///
  /// A job that cannot start (no output folder, no free output name, a record that cannot be
  /// filled, an encoder that cannot be started) ends Error with its reason just as a failed
  /// encoder does, and the batch goes on: no job's failure waits for the user. The end of a
  /// batch runs the finish action and then, when jobs failed, shows one box that lists them.
  void JvCreateProcessTerminate(JobSlot& slot, int exitCode);
  /// The end of the still image's run: an image the encoder could not write leaves nothing.
  void snapshotEnded(int exitCode);
  /// Starts the jobs of the next checked rows after `after` while fewer than the files at once
  /// run and the batch is not halted, passing each that cannot start; ends the batch when
  /// nothing runs and no checked row is left.
  void startJobsAfter(int after);
  /// Starts the job of `row` in `slot`; why, when it cannot.
  [[nodiscard]] std::expected<void, Problem> startJob(JobSlot& slot, int row);
  JobSlot& freeSlot();
  void endBatch(int32_t currentRow);
  void finishBatch();
  void setRowStatus(int row, JobStatus status, int32_t progress = 0);
  std::optional<int> nextCheckedRow(int after) const;
  void runFinishAction();
  /// Marks the end of `row`'s job, tells it, and empties the progress; the hint keeps the
  /// reason of an Error.
  void endJob(int row, const JobEnd& end);
  /// Removes a reserved output the encoder did not finish, and forgets it.
  void removeUnfinishedOutput(std::string& output);
  /// Takes the output folder of `outputFolderText` for the coming jobs; fails when the text
  /// names none.
  [[nodiscard]] std::expected<void, Problem> takeFolder(std::string_view outputFolderText);

  BatchContext context_;
  ReservingNamer namer_;
  std::string folder_;  ///< the output folder of the running batch, ending in '/'
  /// One per job converting at once, made as the files at once ask; a slot outlives its runs,
  /// so that no runner is destroyed inside its own end.
  std::vector<std::unique_ptr<JobSlot>> slots_;
  JobSlot snapshot_;                   ///< makes still images, apart from the batch
  int filesAtOnce_ = 1;                ///< of the running batch
  bool paused_ = false;                ///< the running batch is halted
  int jobsEnded_ = 0;                  ///< jobs of the running batch that finished or failed
  std::vector<std::string> failures_;  ///< "title: reason" of each failed job of the batch
};
