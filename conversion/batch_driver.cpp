#include "conversion/batch_driver.h"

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

BatchDriver::BatchDriver(BatchContext context) : context_(context), namer_(context.files) {
  context_.runner.onRunEnded = [this](int exitCode) { JvCreateProcessTerminate(exitCode); };
  context_.runner.onProgress = [this](int32_t value, const std::string& line) {
    if (events.progress) events.progress(value, line);
    const int row = context_.batch.currentRow;
    if (context_.list.isRow(row) && events.reported)
      events.reported(row, context_.runner.reachedSeconds());
    // Output read just before a halt still arrives; the row goes on saying that it is paused.
    setRowStatus(context_.batch.currentRow,
                 context_.runner.running() ? JobStatus::Running : JobStatus::Paused, value);
  };
}

void BatchDriver::bt_startClick(std::string_view outputFolderText) {
  // A start during a batch would rewind the current row under the running encoder.
  if (context_.batch.converting) return;
  if (snapshotRunning_) {
    context_.prompter.warning(kSnapshotBusyText);
    return;
  }
  if (previewActive && previewActive()) {
    context_.prompter.warning(context_.texts.text(kPreviewActiveText));
    return;
  }
  if (context_.list.count() == 0) return;
  const auto first = nextCheckedRow(-1);
  if (!first) {
    context_.prompter.information(kNoCheckedRowText);
    return;
  }
  context_.batch.setCurrentRow(*first);
  context_.batch.setConverting(true);
  if (const auto taken = takeFolder(outputFolderText); !taken) {
    context_.prompter.error(problemText(taken.error()));
    endBatch(context_.list.count());
    return;
  }
  jobsEnded_ = 0;
  failures_.clear();
  startJobsFrom(first);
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
  if (snapshotRunning_) {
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
  // The end of this run finds the current row past the list: it starts no job.
  context_.batch.setCurrentRow(context_.list.count());
  context_.record = *planned;
  unfinishedOutput_ = planned->outfile;
  if (const auto started = context_.runner.start(*planned); !started) {
    removeUnfinishedOutput();
    context_.prompter.error(problemText(started.error()));
    return;
  }
  snapshotRunning_ = true;
}

void BatchDriver::startJobsFrom(std::optional<int> row) {
  for (; row; row = nextCheckedRow(*row)) {
    context_.batch.setCurrentRow(*row);
    const auto started = startJob(*row);
    if (started) return;
    endJob(*row, JobEnd{JobStatus::Error, problemText(started.error()), 0, 0});
  }
  finishBatch();
}

std::expected<void, Problem> BatchDriver::startJob(int row) {
  if (auto created = createOutputFolder(context_.files, folder_); !created) return created;
  const QualitySelection picks = selectionOf(context_.quality);
  JobRecordResult planned = planJob(
      JobPlanInputs{context_.record, context_.list, context_.profile, picks, folder_}, row, namer_);
  if (!planned) return std::unexpected(std::move(planned.error()));
  context_.record = std::move(*planned);
  unfinishedOutput_ = context_.record.outfile;
  if (auto started = context_.runner.start(context_.record); !started) {
    removeUnfinishedOutput();
    return started;
  }
  if (events.jobStarted) events.jobStarted(row, context_.record);
  if (events.pauseChanged) events.pauseChanged(false);
  return {};
}

void BatchDriver::bt_pauseClick() {
  if (!context_.batch.converting) return;
  ConversionRunner& runner = context_.runner;
  const bool paused = runner.running() ? runner.suspend() : !runner.resume();
  if (events.pauseChanged) events.pauseChanged(paused);
  setRowStatus(context_.batch.currentRow, paused ? JobStatus::Paused : JobStatus::Running,
               runner.progress());
}

void BatchDriver::stop() {
  if (!context_.batch.converting) return;
  ConversionRunner& runner = context_.runner;
  runner.terminate();
  removeUnfinishedOutput();
  endJob(context_.batch.currentRow,
         JobEnd{JobStatus::Stop, "", runner.reachedSeconds(), context_.record.duration});
  context_.batch.setCurrentRow(context_.list.count() + 1);
  context_.batch.setConverting(false);
}

void BatchDriver::JvCreateProcessTerminate(int exitCode) {
  BatchState& batch = context_.batch;
  const ConversionRunner& runner = context_.runner;
  snapshotRunning_ = false;
  if (!context_.list.isRow(batch.currentRow)) {
    // A still image the encoder could not write, or ended without writing, leaves nothing.
    if (!unfinishedOutput_.empty()) {
      const auto written = context_.files.stat(unfinishedOutput_);
      if (exitCode != 0 || !written || written->size == 0) removeUnfinishedOutput();
    }
    unfinishedOutput_.clear();
    context_.runner.clearLastLine();
    showProgress(0, "");
    batch.setConverting(false);
    return;
  }
  JobEnd end{JobStatus::Finish, "", runner.reachedSeconds(), context_.record.duration};
  if (exitCode != 0) {
    removeUnfinishedOutput();
    end.status = JobStatus::Error;
    end.reason = runner.failureReason().empty()
                     ? "the encoder ended with exit status " + std::to_string(exitCode)
                     : runner.failureReason();
  }
  unfinishedOutput_.clear();
  endJob(batch.currentRow, end);
  startJobsFrom(nextCheckedRow(batch.currentRow));
}

void BatchDriver::finishBatch() {
  endBatch(context_.list.count());
  runFinishAction();
  if (failures_.empty()) return;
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
  if (end.status != JobStatus::Stop) ++jobsEnded_;
  if (end.status == JobStatus::Error && context_.list.isRow(row))
    failures_.push_back(context_.list.cell(row, kColumnTitle) + ": " + end.reason);
  if (context_.list.isRow(row) && events.jobEnded) events.jobEnded(row, end);
  context_.runner.clearLastLine();
  showProgress(0, end.reason);
}

void BatchDriver::removeUnfinishedOutput() {
  if (unfinishedOutput_.empty()) return;
  // An output the encoder never wrote may be gone already; nothing else is left to do then.
  (void)context_.files.remove(unfinishedOutput_);
  unfinishedOutput_.clear();
}

void BatchDriver::showProgress(int32_t value, const std::string& line) {
  if (events.progress) events.progress(value, line);
}

void BatchDriver::setRowStatus(int row, JobStatus status, int32_t progress) {
  if (context_.list.isRow(row) && events.rowStatus) events.rowStatus(row, status, progress);
}

std::optional<int> BatchDriver::nextCheckedRow(int after) const {
  for (int row = after + 1; row < context_.list.count(); ++row) {
    if (context_.list.row(row).checked) return row;
  }
  return std::nullopt;
}

void BatchDriver::runFinishAction() {
  const std::string& folder = context_.batch.outputFolder;
  switch (context_.batch.finishAction) {
    case kFinishOpenFolder:
      if (!context_.shell.openFolder(folder, WindowState::Maximised))
        context_.prompter.error("The output folder " + folder + " could not be opened.");
      break;
    case kFinishShutDown:
      if (!context_.shell.shutDown())
        context_.prompter.error("The computer could not be shut down.");
      break;
    default:
      break;
  }
}
