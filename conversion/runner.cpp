#include "conversion/runner.h"

#include <algorithm>
#include <utility>

#include "conversion/error_line.h"
#include "conversion/progress_line.h"

namespace {

constexpr std::string_view kFailureSummary = "Conversion failed!";

}  // namespace

ConversionRunner::ConversionRunner(Processes& processes) : processes_(processes) {}

ConversionRunner::~ConversionRunner() = default;

std::expected<void, Problem> ConversionRunner::start(const intputrec& record) {
  // A terminated child whose end has not arrived yet is let go: its end belongs to a run that
  // has already been closed and must not be taken for the end of the new one.
  if (child_ && terminated_) child_.reset();
  if (child_) return std::unexpected(Problem{"", "An encoder run is already in progress."});
  terminated_ = false;
  assembler_.reset();
  lastConsoleLine_.clear();
  lastConsoleText_.clear();
  lastErrorLine_.clear();
  progress_ = 0;
  reachedSeconds_ = 0;
  duration_ = record.duration;
  ProcessOptions options;
  options.argv = commandArgv(record);
  options.workdir = record.workdir;
  options.idlePriority = true;
  ProcessCallbacks callbacks;
  callbacks.onOutput = [this](std::string_view chunk) { onOutput(chunk); };
  callbacks.onEnd = [this](int exitCode) { onEnd(exitCode); };
  StartResult started = processes_.start(options, std::move(callbacks));
  if (!started) return std::unexpected(std::move(started.error()));
  child_ = std::move(*started);
  running_ = true;
  return {};
}

void ConversionRunner::onOutput(std::string_view chunk) {
  for (const std::string& line : assembler_.feed(chunk)) {
    // The encoder closes every failure with the same summary, often after statistics lines;
    // the reason is the last line that names a fault. A codec library's own fault outranks the
    // encoder's lines after it, which only guess at the cause; its banners and statistics are
    // never a reason.
    if (line != kFailureSummary && !line.empty() && !isLibraryChatter(line)) {
      lastConsoleText_ = line;
    }
    if (reportsError(line) && (isLibraryError(line) || !isLibraryError(lastErrorLine_))) {
      lastErrorLine_ = line;
    }
    JvCreateProcessRead(line);
  }
}

void ConversionRunner::onEnd(int exitCode) {
  ended_ = std::move(child_);
  running_ = false;
  if (onRunEnded) onRunEnded(exitCode);
}

void ConversionRunner::JvCreateProcessRead(std::string_view line) {
  // A codec library writes over the start of the progress line the encoder left open; what
  // remains of that line's figures has been read already and is not shown again.
  if (isLibraryChatter(line)) return;
  // The time reached counts from the first frame on; the progress from the first whole second.
  reachedSeconds_ = std::max(reachedSeconds_, elapsedTimeFromLine(line).value_or(0));
  const auto elapsed = elapsedSecondsFromLine(line);
  if (!elapsed || *elapsed == 0) return;
  progress_ = progressValue(*elapsed, duration_);
  lastConsoleLine_ = line;
  if (onProgress) onProgress(progress_, lastConsoleLine_);
}

void ConversionRunner::clearLastLine() {
  progress_ = 0;
  lastConsoleLine_.clear();
}

bool ConversionRunner::suspend() {
  if (!running_) return false;
  if (child_) child_->suspend();
  running_ = false;
  return true;
}

bool ConversionRunner::resume() {
  if (running_) return false;
  if (child_) child_->resume();
  running_ = true;
  return true;
}

void ConversionRunner::terminate() {
  if (!child_) return;
  child_->terminate();
  terminated_ = true;
}
