#include "conversion/batch_driver.h"

#include <filesystem>
#include <system_error>

#include "conversion/output_name.h"

namespace {

constexpr const char* kNoCheckedRowText = "Please select one file.";
constexpr const char* kNoOutputFolderText =
    "No output folder is set. Choose an output folder and start the conversion again.";

}  // namespace

BatchDriver::BatchDriver(JobList& list, UiModel& ui, intputrec& record, ConversionRunner& runner,
                         BatchState& batch, Prompter& prompter, Shell& shell, TextLookup& texts)
    : list_(list),
      ui_(ui),
      record_(record),
      runner_(runner),
      batch_(batch),
      prompter_(prompter),
      shell_(shell),
      texts_(texts) {
  runner_.onRunEnded = [this](int exitCode) { JvCreateProcessTerminate(exitCode); };
}

void BatchDriver::bt_startClick() {
  if (previewActive && previewActive()) {
    prompter_.warning(texts_.text(kPreviewActiveText));
    return;
  }
  if (list_.count() == 0) return;
  const auto first = nextCheckedRow(-1);
  if (!first) {
    prompter_.information(kNoCheckedRowText);
    return;
  }
  batch_.currentRow = *first;
  batch_.converting = true;
  if (refreshControlStates) refreshControlStates();
  startJob(*first);
}

void BatchDriver::startJob(int row) {
  const UiElement* edit = ui_.find(kOutputFolderEdit);
  const std::string folder = outputFolderFromText(edit != nullptr ? edit->text : std::string());
  if (folder.empty()) {
    prompter_.error(kNoOutputFolderText);
    endBatch(list_.count());
    return;
  }
  std::error_code ignored;
  std::filesystem::create_directory(folder, ignored);
  batch_.outputFolder = folder;

  const std::string extension = profileExtension ? profileExtension() : std::string();
  const std::string outputPath =
      freeOutputPath(folder, list_.rows[row].cells[kColumnTitle], extension, pathTaken);
  if (fillJob) {
    if (const auto error = fillJob(row, outputPath)) {
      prompter_.error(*error);
      return;
    }
  }
  if (const auto error = runner_.start(record_)) prompter_.error(*error);
}

void BatchDriver::JvCreateProcessTerminate(int exitCode) {
  const bool jobRan = list_.isRow(batch_.currentRow);
  const bool failed = jobRan && exitCode != 0;
  runner_.clearLastLine(failed ? LastLine::KeepEncoderText : LastLine::Clear);
  runner_.showProgress(0);
  if (!jobRan) {
    batch_.converting = false;
    if (refreshControlStates) refreshControlStates();
    return;
  }
  list_.rows[batch_.currentRow].cells[kColumnStatus] = failed ? kStatusError : kStatusFinish;
  if (const auto next = nextCheckedRow(batch_.currentRow)) {
    batch_.currentRow = *next;
    startJob(*next);
    return;
  }
  endBatch(list_.count());
  runFinishAction();
}

void BatchDriver::endBatch(int32_t currentRow) {
  batch_.currentRow = currentRow;
  batch_.converting = false;
  if (refreshControlStates) refreshControlStates();
  runner_.showProgress(0);
}

std::optional<int> BatchDriver::nextCheckedRow(int after) const {
  for (int row = after + 1; row < list_.count(); ++row) {
    if (list_.rows[row].checked) return row;
  }
  return std::nullopt;
}

void BatchDriver::runFinishAction() {
  switch (batch_.finishAction) {
    case kFinishOpenFolder:
      if (!shell_.openFolder(batch_.outputFolder, WindowState::Maximised))
        prompter_.error("The output folder " + batch_.outputFolder + " could not be opened.");
      break;
    case kFinishShutDown:
      if (!shell_.shutDown()) prompter_.error("The computer could not be shut down.");
      break;
    default:
      break;
  }
}
