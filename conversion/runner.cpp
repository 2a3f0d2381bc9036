#include "conversion/runner.h"

#include <utility>

#include "conversion/progress_line.h"
#include "conversion/progress_scale.h"

ConversionRunner::ConversionRunner(Processes& processes, UiModel& ui, JobList& list,
                                   BatchState& batch)
    : processes_(processes), ui_(ui), list_(list), batch_(batch) {}

ConversionRunner::~ConversionRunner() = default;

std::optional<std::string> ConversionRunner::start(const intputrec& record) {
  // A stopped child whose end has not arrived yet is let go: its end belongs to a run that the
  // stop has already closed and must not be taken for the end of the new one.
  if (child_ && stopped_) child_.reset();
  if (child_) return "An encoder run is already in progress.";
  stopped_ = false;
  assembler_.reset();
  lastConsoleLine_.clear();
  lastConsoleText_.clear();
  duration_ = record.duration;
  ProcessOptions options;
  options.argv = commandArgv(record);
  options.workdir = record.workdir;
  options.idlePriority = true;
  ProcessCallbacks callbacks;
  callbacks.onOutput = [this](std::string_view chunk) { onOutput(chunk); };
  callbacks.onEnd = [this](int exitCode) { onEnd(exitCode); };
  StartResult started = processes_.start(options, std::move(callbacks));
  if (!started.child) {
    return started.error.empty() ? "The encoder could not be started." : started.error;
  }
  child_ = std::move(started.child);
  running_ = true;
  setPauseCaption(kPauseCaption);
  return std::nullopt;
}

void ConversionRunner::onOutput(std::string_view chunk) {
  for (const std::string& line : assembler_.feed(chunk)) {
    lastConsoleText_ = line;
    JvCreateProcessRead(line);
  }
}

void ConversionRunner::onEnd(int exitCode) {
  ended_ = std::move(child_);
  running_ = false;
  if (onRunEnded) onRunEnded(exitCode);
}

void ConversionRunner::JvCreateProcessRead(std::string_view line) {
  const auto elapsed = elapsedSecondsFromLine(line);
  if (!elapsed || *elapsed == 0) return;
  progress_ = progressValue(*elapsed, duration_);
  lastConsoleLine_ = line;
  showProgress(progress_);
  if (list_.isRow(batch_.currentRow)) {
    list_.rows[batch_.currentRow].cells[kColumnStatus] = percentageText(progress_);
  }
}

void ConversionRunner::showProgress(int32_t value) {
  progress_ = value;
  if (UiElement* fill = ui_.find(kProgressFill)) {
    if (!progressFillStart) progressFillStart = fill->bounds.value_or(Rect{});
    Rect bounds = *progressFillStart;
    bounds.width = static_cast<int>(fillWidth(value, progressWidth));
    ui_.update(kProgressFill, [&](UiElement& element) {
      element.bounds = bounds;
      ++element.repaints;
    });
  }
  ui_.update(kHintText, [&](UiElement& element) {
    element.text = lastConsoleLine_;
    ++element.repaints;
  });
}

void ConversionRunner::clearLastLine(LastLine what) {
  lastConsoleLine_ = what == LastLine::KeepEncoderText ? lastConsoleText_ : std::string();
}

void ConversionRunner::bt_pauseClick() {
  if (!batch_.converting) return;
  if (running_) {
    if (child_) child_->suspend();
    setPauseCaption(kContinueCaption);
    running_ = false;
    return;
  }
  if (child_) child_->resume();
  setPauseCaption(kPauseCaption);
  running_ = true;
}

void ConversionRunner::stop() {
  if (!batch_.converting) return;
  if (child_) {
    child_->terminate();
    stopped_ = true;
  }
  if (list_.isRow(batch_.currentRow)) list_.rows[batch_.currentRow].cells[kColumnStatus] = "Stop";
  showProgress(0);
  batch_.currentRow = list_.count() + 1;
  batch_.converting = false;
  if (refreshControlStates) refreshControlStates();
}

void ConversionRunner::setPauseCaption(const char* caption) {
  ui_.update(kPauseMenuItem, [&](UiElement& element) { element.text = caption; });
}
