/*
 * Runs a batch of conversion jobs over the checked rows of a job list, and makes still images on
 * the side. bt_startClick checks the state, takes the output folder and calls startJobsAfter,
 * which fills free slots up to filesAtOnce_ through freeSlot and startJob. When a slot's runner
 * ends, it calls JvCreateProcessTerminate, which records the job's end and calls startJobsAfter
 * again. A slot's row is the shared marker: -1 means free, stop and the end handler both clear it
 * with std::exchange, and a cleared row makes a later end do nothing. snapshot_ runs apart from
 * the batch and ends in snapshotEnded.
 */
#include "conversion/batch_driver.h"

#include <utility>

#include "conversion/job_plan.h"
#include "conversion/output_name.h"
#include "conversion/snapshot.h"

namespace {

constexpr const char* kNoCheckedRowText = "Please select one file.";
constexpr const char* kSnapshotBusyText =
    "A still image is being saved. Please try again when it is done.";
constexpr const char* kNoOutputFolderText =
    "No output folder is set. Choose an output folder and start the conversion again.";

}  // namespace

BatchDriver::BatchDriver(BatchContext context)
    : context_(context), namer_(context.files), snapshot_(context.processes) {
  // Progress of the still image goes out with row -1, which is no list row.
  snapshot_.runner.onRunEnded = [this](int exitCode) { snapshotEnded(exitCode); };
  snapshot_.runner.onProgress = [this](int32_t value, const std::string& line) {
    if (events.progress) events.progress(-1, value, line);
  };
}

void BatchDriver::bt_startClick(std::string_view outputFolderText) {
  // A start during a batch would rewind the current row under the running encoder.
  if (context_.batch.converting) return;
  if (snapshot_.runner.active()) {
    context_.prompter.warning(kSnapshotBusyText);
    return;
  }
  if (previewActive && previewActive()) {
    context_.prompter.warning(context_.texts.text(kPreviewActiveText));
    return;
  }
  // An empty list returns quietly, with no box, unlike a list without a checked row.
  if (context_.list.count() == 0) return;
  const auto first = nextCheckedRow(-1);
  if (!first) {
    context_.prompter.information(kNoCheckedRowText);
    return;
  }
  // The current row and the converting state are set before the folder is taken, so a missing
  // folder still passes through endBatch, which moves the current row past the list.
  context_.batch.setCurrentRow(*first);
  context_.batch.setConverting(true);
  if (const auto taken = takeFolder(outputFolderText); !taken) {
    context_.prompter.error(problemText(taken.error()));
    endBatch(context_.list.count());
    return;
  }
  // Counts, failures and the files-at-once setting are taken fresh for each batch; a change to the
  // setting during the batch takes effect only at the next start.
  jobsEnded_ = 0;
  failures_.clear();
  filesAtOnce_ = filesAtOnceFor(context_.batch.filesAtOnce);
  paused_ = false;
  if (events.pauseChanged) events.pauseChanged(false);
  // Passing one less than the first checked row makes the search begin at that row: a first row of
  // 2 searches from 2.
  startJobsAfter(*first - 1);
}

std::expected<void, Problem> BatchDriver::takeFolder(std::string_view outputFolderText) {
  folder_ = outputFolderFromText(outputFolderText);
  if (folder_.empty()) return std::unexpected(Problem{"", kNoOutputFolderText});
  context_.batch.outputFolder = folder_;
  return {};
}

void BatchDriver::takeSnapshot(std::string_view outputFolderText, int row,
                               std::string_view shownTime) {
  if (context_.batch.converting) {
    context_.prompter.warning(context_.texts.text(kConversionRunningText));
    return;
  }
  if (snapshot_.runner.active()) {
    context_.prompter.warning(kSnapshotBusyText);
    return;
  }
  if (!context_.list.isRow(row)) return;
  if (const auto taken = takeFolder(outputFolderText); !taken) {
    context_.prompter.error(problemText(taken.error()));
    return;
  }
  if (const auto created = createOutputFolder(context_.files, folder_); !created) {
    context_.prompter.error(problemText(created.error()));
    return;
  }
  const QualitySelection picks = selectionOf(context_.quality);
  const auto planned = planSnapshot(SnapshotInputs{context_.record, context_.list, context_.profile,
                                                   picks, row, shownTime, folder_},
                                    namer_);
  if (!planned) {
    context_.prompter.error(problemText(planned.error()));
    return;
  }
  context_.record = *planned;
  // Remembered before the start so that a start failure, or a failed run seen in snapshotEnded,
  // can remove the reserved name.
  snapshot_.unfinishedOutput = planned->outfile;
  if (const auto started = snapshot_.runner.start(*planned); !started) {
    removeUnfinishedOutput(snapshot_.unfinishedOutput);
    context_.prompter.error(problemText(started.error()));
  }
}

void BatchDriver::startJobsAfter(int after) {
  // A job that cannot start leaves its slot free, so freeSlot hands the same slot to the next
  // checked row on the next turn; `after` advances either way, so each row is tried once.
  while (!paused_ && runningJobs() < filesAtOnce_) {
    const std::optional<int> row = nextCheckedRow(after);
    if (!row) break;
    after = *row;
    context_.batch.setCurrentRow(*row);
    JobSlot& slot = freeSlot();
    if (const auto started = startJob(slot, *row); !started)
      endJob(*row, JobEnd{JobStatus::Error, problemText(started.error()), 0, 0});
  }
  // While jobs still run, the batch ends later, when the last job's end calls back here; a halted
  // batch with nothing running and rows left stays converting until it continues.
  if (runningJobs() == 0 && !nextCheckedRow(after)) finishBatch();
}

BatchDriver::JobSlot& BatchDriver::freeSlot() {
  for (const auto& slot : slots_) {
    if (slot->row < 0) return *slot;
  }
  // Each slot lives behind a unique_ptr, so the slot references the callbacks capture stay valid
  // as slots_ grows.
  JobSlot& slot = *slots_.emplace_back(std::make_unique<JobSlot>(context_.processes));
  slot.runner.onRunEnded = [this, &slot](int exitCode) {
    JvCreateProcessTerminate(slot, exitCode);
  };
  slot.runner.onProgress = [this, &slot](int32_t value, const std::string& line) {
    if (events.reported) events.reported(slot.row, value, slot.runner.reachedSeconds());
    if (events.progress) events.progress(slot.row, value, line);
    // Output read just before a halt still arrives; the row goes on saying that it is paused.
    setRowStatus(slot.row, paused_ ? JobStatus::Paused : JobStatus::Running, value);
  };
  return slot;
}

std::expected<void, Problem> BatchDriver::startJob(JobSlot& slot, int row) {
  // The folder is made for each job, so a folder that cannot be made fails every job with its
  // reason instead of stopping the batch.
  if (auto created = createOutputFolder(context_.files, folder_); !created) return created;
  const QualitySelection picks = selectionOf(context_.quality);
  JobRecordResult planned = planJob(
      JobPlanInputs{context_.record, context_.list, context_.profile, picks, folder_}, row, namer_);
  if (!planned) return std::unexpected(std::move(planned.error()));
  context_.record = std::move(*planned);
  slot.unfinishedOutput = context_.record.outfile;
  if (auto started = slot.runner.start(context_.record); !started) {
    removeUnfinishedOutput(slot.unfinishedOutput);
    return started;
  }
  // The row is set only after the encoder started, so a failed start leaves the slot free.
  slot.row = row;
  slot.lengthSeconds = context_.record.duration;
  if (events.jobStarted) events.jobStarted(row, context_.record);
  return {};
}

int BatchDriver::runningJobs() const {
  int running = 0;
  for (const auto& slot : slots_) running += slot->row >= 0 ? 1 : 0;
  return running;
}

bool BatchDriver::encoderActive() const {
  if (snapshot_.runner.active()) return true;
  for (const auto& slot : slots_) {
    if (slot->runner.active()) return true;
  }
  return false;
}

void BatchDriver::bt_pauseClick() {
  if (!context_.batch.converting) return;
  paused_ = !paused_;
  if (events.pauseChanged) events.pauseChanged(paused_);
  for (const auto& slot : slots_) {
    if (slot->row < 0) continue;
    if (paused_) {
      slot->runner.suspend();
    } else {
      slot->runner.resume();
    }
    setRowStatus(slot->row, paused_ ? JobStatus::Paused : JobStatus::Running,
                 slot->runner.progress());
  }
  // Jobs that ended while the batch was halted left their places free.
  if (!paused_) startJobsAfter(context_.batch.currentRow);
}

void BatchDriver::stop() {
  if (!context_.batch.converting) return;
  for (const auto& slot : slots_) {
    if (slot->row < 0) continue;
    // The row is cleared before the encoder is ended, so its later end finds a free slot and
    // JvCreateProcessTerminate returns at once.
    const int row = std::exchange(slot->row, -1);
    slot->runner.terminate();
    removeUnfinishedOutput(slot->unfinishedOutput);
    endJob(row, JobEnd{JobStatus::Stop, "", slot->runner.reachedSeconds(), slot->lengthSeconds});
    slot->runner.clearLastLine();
  }
  paused_ = false;
  // One past the count puts the current row beyond the list; no finish action runs after a stop.
  context_.batch.setCurrentRow(context_.list.count() + 1);
  context_.batch.setConverting(false);
}

void BatchDriver::JvCreateProcessTerminate(JobSlot& slot, int exitCode) {
  if (slot.row < 0) return;
  const int row = std::exchange(slot.row, -1);
  const ConversionRunner& runner = slot.runner;
  JobEnd end{JobStatus::Finish, "", runner.reachedSeconds(), slot.lengthSeconds};
  if (exitCode != 0) {
    removeUnfinishedOutput(slot.unfinishedOutput);
    end.status = JobStatus::Error;
    // Without a reason from the runner, an exit code of 1 gives "the encoder ended with exit
    // status 1".
    end.reason = runner.failureReason().empty()
                     ? "the encoder ended with exit status " + std::to_string(exitCode)
                     : runner.failureReason();
  }
  // A finished output is forgotten here, not removed, so it stays on disk.
  slot.unfinishedOutput.clear();
  slot.runner.clearLastLine();
  endJob(row, end);
  startJobsAfter(context_.batch.currentRow);
}

void BatchDriver::snapshotEnded(int exitCode) {
  std::string& output = snapshot_.unfinishedOutput;
  if (!output.empty()) {
    const auto written = context_.files.stat(output);
    // The image is removed when the encoder failed, when stat cannot read the file, or when the
    // file is empty.
    if (exitCode != 0 || !written || written->size == 0) removeUnfinishedOutput(output);
  }
  output.clear();
  snapshot_.runner.clearLastLine();
  if (events.progress) events.progress(-1, 0, "");
}

void BatchDriver::finishBatch() {
  // The current row becomes the row count, one past the last row: 3 for three rows.
  endBatch(context_.list.count());
  runFinishAction();
  if (failures_.empty()) return;
  // Example: one failure among three ended jobs gives "1 of 3 files could not be converted:" and
  // then one "title: reason" line per failure.
  std::string text = std::to_string(failures_.size()) + " of " + std::to_string(jobsEnded_) +
                     (jobsEnded_ == 1 ? " file" : " files") + " could not be converted:";
  for (const std::string& failure : failures_) text += "\n" + failure;
  context_.prompter.information(text);
}

void BatchDriver::endBatch(int32_t currentRow) {
  context_.batch.setCurrentRow(currentRow);
  context_.batch.setConverting(false);
}

void BatchDriver::endJob(int row, const JobEnd& end) {
  setRowStatus(row, end.status);
  // Stopped jobs count neither as ended nor as failed.
  if (end.status != JobStatus::Stop) ++jobsEnded_;
  if (end.status == JobStatus::Error && context_.list.isRow(row))
    failures_.push_back(context_.list.cell(row, kColumnTitle) + ": " + end.reason);
  if (context_.list.isRow(row) && events.jobEnded) events.jobEnded(row, end);
  // The reason goes out as the hint; it is empty for Finish and Stop.
  if (events.progress) events.progress(row, 0, end.reason);
}

void BatchDriver::removeUnfinishedOutput(std::string& output) {
  if (output.empty()) return;
  // An output the encoder never wrote may be gone already; nothing else is left to do then.
  (void)context_.files.remove(output);
  output.clear();
}

void BatchDriver::setRowStatus(int row, JobStatus status, int32_t progress) {
  if (context_.list.isRow(row) && events.rowStatus) events.rowStatus(row, status, progress);
}

std::optional<int> BatchDriver::nextCheckedRow(int after) const {
  // The check marks are read at each search, so marks changed during a batch decide which rows
  // come next.
  for (int row = after + 1; row < context_.list.count(); ++row) {
    if (context_.list.row(row).checked) return row;
  }
  return std::nullopt;
}

void BatchDriver::runFinishAction() {
  const std::string& folder = context_.batch.outputFolder;
  switch (context_.batch.finishAction) {
    case kFinishOpenFolder:
      context_.shell.openFolder(folder, WindowState::Maximised,
                                reportOpenFailure(context_.prompter, folder));
      break;
    case kFinishShutDown:
      if (!context_.shell.shutDown())
        context_.prompter.error("The computer could not be shut down.");
      break;
    default:
      break;
  }
}
