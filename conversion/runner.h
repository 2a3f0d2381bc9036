#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "conversion/intputrec.h"
#include "conversion/line_assembler.h"
#include "model/problem.h"
#include "platform/process.h"

/// Runs one encoder child at a time and follows it on the user-interface thread: assembles its
/// console lines, turns "time=" figures into a progress value, halts, continues and ends the
/// child, and reports the progress and the end. It knows nothing of rows or controls: whoever
/// runs it decides what the figures mean.
class ConversionRunner {
 public:
  /// `processes` must outlive the runner.
  explicit ConversionRunner(Processes& processes);
  ~ConversionRunner();
  ConversionRunner(const ConversionRunner&) = delete;
  ConversionRunner& operator=(const ConversionRunner&) = delete;

  /// Each console line that moves the progress: the new value and the line itself.
  std::function<void(int32_t value, const std::string& line)> onProgress;
  /// The end of every started child, with its exit status. Not called when a start fails, nor
  /// for a terminated child once a new run has started.
  std::function<void(int exitCode)> onRunEnded;

  /// Starts the encoder for a filled record: argv from the record, its working folder, idle
  /// priority, output merged and read line by line. A terminated child whose end is still on
  /// its way is released first, and its end is never reported. Returns the reason when no
  /// child could be started (or one still runs); then no end follows.
  [[nodiscard]] std::expected<void, Problem> start(const intputrec& record);

  /// Handles one console line: a line with an elapsed time moves the progress value and is
  /// reported; lines without one change nothing.
  void JvCreateProcessRead(std::string_view line);

  /// Halts the running child; false when no child runs unhalted.
  bool suspend();
  /// Continues a halted child; false when no child is halted.
  bool resume();
  /// Ends the child, if any; its end still arrives through `onRunEnded`.
  void terminate();

  /// Forgets the progress value and the last progress line.
  void clearLastLine();

  /// Whether a child was started and is not halted.
  bool running() const { return running_; }
  /// Whether a started child has not ended yet.
  bool active() const { return child_ != nullptr; }
  int32_t progress() const { return progress_; }
  /// The latest line that carried progress (what the hint shows).
  const std::string& lastConsoleLine() const { return lastConsoleLine_; }
  /// Why the run failed, as far as its console tells: the latest line that reports an error
  /// (see `reportsError`; a codec library's own error line is kept over the encoder's lines
  /// after it), else the latest non-empty line, leaving out the encoder's closing "Conversion
  /// failed!" and the codec libraries' banners and statistics, which give no reason.
  const std::string& failureReason() const {
    return lastErrorLine_.empty() ? lastConsoleText_ : lastErrorLine_;
  }
  /// The furthest output time, with its fraction, that the run's console reported.
  double reachedSeconds() const { return reachedSeconds_; }

 private:
  void onOutput(std::string_view chunk);
  void onEnd(int exitCode);

  Processes& processes_;
  LineAssembler assembler_;
  int32_t duration_ = 0;
  int32_t progress_ = 0;
  double reachedSeconds_ = 0;
  bool running_ = false;
  bool terminated_ = false;  ///< the current child was ended by `terminate`
  std::string lastConsoleLine_;
  std::string lastConsoleText_;
  std::string lastErrorLine_;
  /// A child whose end has been handled. It is released on the next end rather than inside its
  /// own end callback, which may still be running when the next job starts.
  std::unique_ptr<ChildProcess> ended_;
  /// Declared last so that it is destroyed first, before anything its callbacks touch.
  std::unique_ptr<ChildProcess> child_;
};
