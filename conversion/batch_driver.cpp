#include "conversion/batch_driver.h"

#include <filesystem>
#include <system_error>

#include "conversion/job_plan.h"
#include "conversion/output_name.h"
#include "conversion/progress_line.h"
#include "conversion/snapshot.h"

namespace {

constexpr const char* kNoCheckedRowText = "Please select one file.";
constexpr const char* kSnapshotBusyText =
    "A still image is being saved. Please try again when it is done.";
constexpr const char* kNoOutputFolderText =
    "No output folder is set. Choose an output folder and start the conversion again.";

}  // namespace

BatchDriver::BatchDriver(BatchContext context) : context_(context) {
  context_.runner.onRunEnded = [this](int exitCode) { JvCreateProcessTerminate(exitCode); };
  context_.runner.onProgress = [this](int32_t value, const std::string& line) {
    if (events.progress) events.progress(value, line);
    setRowStatus(context_.batch.currentRow, percentageText(value));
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
  context_.batch.currentRow = *first;
  context_.batch.converting = true;
  stateChanged();
  if (!prepareFolder(outputFolderText)) {
    endBatch(context_.list.count());
    return;
  }
  startJob(*first);
}

bool BatchDriver::prepareFolder(std::string_view outputFolderText) {
  folder_ = outputFolderFromText(outputFolderText);
  if (folder_.empty()) {
    context_.prompter.error(kNoOutputFolderText);
    return false;
  }
  context_.batch.outputFolder = folder_;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) {
    context_.prompter.error("The output folder " + folder_ +
                            " cannot be created: " + error.message() + ".");
    return false;
  }
  return true;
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
  if (!context_.list.isRow(row) || !prepareFolder(outputFolderText)) return;
  const QualitySelection picks = selectionOf(context_.quality);
  const auto planned = planSnapshot(SnapshotInputs{context_.record, context_.list, context_.profile,
                                                   picks, row, shownTime, folder_},
                                    namer_);
  if (!planned) {
    context_.prompter.error(planned.error());
    return;
  }
  // The end of this run finds the current row past the list: it starts no job.
  context_.batch.currentRow = context_.list.count();
  context_.record = *planned;
  unfinishedOutput_ = planned->outfile;
  if (const auto started = context_.runner.start(*planned); !started) {
    removeUnfinishedOutput();
    context_.prompter.error(started.error());
    return;
  }
  snapshotRunning_ = true;
}

void BatchDriver::startJob(int row) {
  const QualitySelection picks = selectionOf(context_.quality);
  JobRecordResult planned = planJob(
      JobPlanInputs{context_.record, context_.list, context_.profile, picks, folder_}, row, namer_);
  if (!planned) {
    context_.prompter.error(planned.error());
    return;
  }
  context_.record = std::move(*planned);
  unfinishedOutput_ = context_.record.outfile;
  if (const auto started = context_.runner.start(context_.record); !started) {
    removeUnfinishedOutput();
    context_.prompter.error(started.error());
    return;
  }
  if (events.jobStarted) events.jobStarted(row, context_.record);
  if (events.pauseChanged) events.pauseChanged(false);
}

void BatchDriver::bt_pauseClick() {
  if (!context_.batch.converting) return;
  ConversionRunner& runner = context_.runner;
  const bool paused = runner.running() ? runner.suspend() : !runner.resume();
  if (events.pauseChanged) events.pauseChanged(paused);
}

void BatchDriver::stop() {
  if (!context_.batch.converting) return;
  context_.runner.terminate();
  removeUnfinishedOutput();
  endJob(context_.batch.currentRow, kStatusStop);
  context_.runner.clearLastLine();
  showProgress(0);
  context_.batch.currentRow = context_.list.count() + 1;
  context_.batch.converting = false;
  stateChanged();
}

void BatchDriver::JvCreateProcessTerminate(int exitCode) {
  BatchState& batch = context_.batch;
  snapshotRunning_ = false;
  const bool jobRan = context_.list.isRow(batch.currentRow);
  const bool failed = jobRan && exitCode != 0;
  // A still image the encoder could not write, or ended without writing, leaves nothing.
  std::error_code ignored;
  const bool imageMissing =
      !jobRan && !unfinishedOutput_.empty() &&
      (exitCode != 0 || std::filesystem::file_size(unfinishedOutput_, ignored) == 0);
  if (failed || imageMissing) removeUnfinishedOutput();
  unfinishedOutput_.clear();
  if (jobRan) endJob(batch.currentRow, failed ? kStatusError : kStatusFinish);
  context_.runner.clearLastLine(failed ? LastLine::KeepEncoderText : LastLine::Clear);
  showProgress(0);
  if (!jobRan) {
    batch.converting = false;
    stateChanged();
    return;
  }
  if (const auto next = nextCheckedRow(batch.currentRow)) {
    batch.currentRow = *next;
    startJob(*next);
    return;
  }
  endBatch(context_.list.count());
  runFinishAction();
}

void BatchDriver::endBatch(int32_t currentRow) {
  context_.batch.currentRow = currentRow;
  context_.batch.converting = false;
  stateChanged();
  showProgress(0);
}

void BatchDriver::endJob(int row, const char* status) {
  setRowStatus(row, status);
  if (!context_.list.isRow(row) || !events.jobEnded) return;
  const ConversionRunner& runner = context_.runner;
  events.jobEnded(row, JobEnd{status, runner.lastConsoleText(), runner.reachedSeconds(),
                              context_.record.duration});
}

void BatchDriver::removeUnfinishedOutput() {
  if (unfinishedOutput_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove(unfinishedOutput_, ignored);
  unfinishedOutput_.clear();
}

void BatchDriver::showProgress(int32_t value) {
  if (events.progress) events.progress(value, context_.runner.lastConsoleLine());
}

void BatchDriver::setRowStatus(int row, const std::string& status) {
  if (context_.list.isRow(row) && events.rowStatus) events.rowStatus(row, status);
}

void BatchDriver::stateChanged() {
  if (events.stateChanged) events.stateChanged();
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
