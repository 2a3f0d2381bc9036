#pragma once

#include <expected>
#include <functional>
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
  intputrec& record;              ///< the record of the running job
  ConversionRunner& runner;
  BatchState& batch;
  Prompter& prompter;
  Shell& shell;
  TextLookup& texts;
  Files& files;  ///< where output folders are made and output names reserved
};

/// Converts the checked rows of the job list one after the other and carries out the finish
/// action at the end. Runs on the user-interface thread, driven by the start, pause and stop
/// commands and the runner's end of each run. What happens is told through `events`.
class BatchDriver {
 public:
  /// Wires itself to the runner's progress and end of a run.
  explicit BatchDriver(BatchContext context);

  BatchEvents events;
  std::function<bool()> previewActive;  ///< whether a preview plays now

  /// The start command: does nothing while a batch converts, refuses during a preview (text
  /// 27), without a checked row and without an output folder, else starts the first checked
  /// row's job. Each job creates the output folder `outputFolderText` (the text of the output
  /// folder box) with every missing level and reserves its output name there before its
  /// encoder starts.
  void bt_startClick(std::string_view outputFolderText);

  /// `bt_images`: a still image of row `row` at `shownTime` (seconds as the encoder reads them,
  /// e.g. "4.480") into the folder of `outputFolderText`, made by the encoder. Refused with a
  /// warning during a batch and while an earlier image is still being made. Its end starts no job
  /// and only resets the progress; an image the encoder could not make leaves no file.
  void takeSnapshot(std::string_view outputFolderText, int row, std::string_view shownTime);

  /// The pause toggle: while a batch converts, halts a running encoder or continues a halted
  /// one; the current row's status is Paused while halted.
  void bt_pauseClick();

  /// The stop routine: while a batch converts, ends the encoder, removes its unfinished output,
  /// marks the current row Stop, empties the progress, moves the current row past the list
  /// so that the following end starts nothing, and leaves the converting state.
  void stop();

  /// The end of a run: marks the current row Finish (or Error with the encoder's reason
  /// when it failed, and removes its unfinished output), starts the next checked row, or ends
  /// the batch. After a stop (the current row lies past the list) it only ends the converting
  /// state.
  ///
  /// A job that cannot start (no output folder, no free output name, a record that cannot be
  /// filled, an encoder that cannot be started) ends Error with its reason just as a failed
  /// encoder does, and the batch goes on: no job's failure waits for the user. The end of a
  /// batch runs the finish action and then, when jobs failed, shows one box that lists them.
  void JvCreateProcessTerminate(int exitCode);

 private:
  /// Starts the job of `row`, or of the next checked row after each one that cannot start;
  /// ends the batch when none is left.
  void startJobsFrom(std::optional<int> row);
  /// Starts the job of `row`; why, when it cannot.
  [[nodiscard]] std::expected<void, Problem> startJob(int row);
  void endBatch(int32_t currentRow);
  void finishBatch();
  void showProgress(int32_t value, const std::string& line);
  void setRowStatus(int row, JobStatus status, int32_t progress = 0);
  std::optional<int> nextCheckedRow(int after) const;
  void runFinishAction();
  /// Marks the end of `row`'s job, tells it, and empties the progress; the hint keeps the
  /// reason of an Error.
  void endJob(int row, const JobEnd& end);
  void removeUnfinishedOutput();
  /// Takes the output folder of `outputFolderText` for the coming jobs; fails when the text
  /// names none.
  [[nodiscard]] std::expected<void, Problem> takeFolder(std::string_view outputFolderText);

  BatchContext context_;
  ReservingNamer namer_;
  std::string folder_;            ///< the output folder of the running batch, ending in '/'
  std::string unfinishedOutput_;  ///< the output reserved for the running job, until it finishes
  bool snapshotRunning_ = false;  ///< the encoder makes a still image; a batch must wait
  int jobsEnded_ = 0;             ///< jobs of the running batch that finished or failed
  std::vector<std::string> failures_;  ///< "title: reason" of each failed job of the batch
};
