#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/batch_state.h"
#include "conversion/intputrec.h"
#include "conversion/job_list.h"
#include "conversion/line_assembler.h"
#include "platform/process.h"
#include "shell/ui_model.h"

/// Names of the elements the runner shows its state in; absent elements are skipped.
inline constexpr const char* kPauseMenuItem = "Pause1";
inline constexpr const char* kProgressFill = "convertpos";
inline constexpr const char* kHintText = "hint";

/// Captions of the pause menu item.
inline constexpr const char* kPauseCaption = "Pause";
inline constexpr const char* kContinueCaption = "Continue";

/// Full-scale width of the progress fill when the layout gives none.
inline constexpr int kDefaultProgressWidth = 263;

/// What the end of a run does with the last console line.
enum class LastLine {
  Clear,            ///< a normal end: nothing left to show
  KeepEncoderText,  ///< a failed run: keep the encoder's last words so the user sees why
};

/// Runs one encoder child at a time and follows it on the user-interface thread: assembles its
/// console lines, turns "time=" figures into progress in the job list and the skin, pauses,
/// continues and stops it, and reports its end through `onRunEnded`.
class ConversionRunner {
 public:
  /// The references must outlive the runner.
  ConversionRunner(Processes& processes, UiModel& ui, JobList& list, BatchState& batch);
  ~ConversionRunner();
  ConversionRunner(const ConversionRunner&) = delete;
  ConversionRunner& operator=(const ConversionRunner&) = delete;

  /// Full-scale width of "convertpos": the layout's "convert"/"pos".
  int progressWidth = kDefaultProgressWidth;
  /// The rectangle of "convertpos" saved when the skin was set up; when unset, the element's
  /// bounds at the first progress display are saved instead.
  std::optional<Rect> progressFillStart;
  /// Re-derives the enabled controls; called when a stop ends the batch.
  std::function<void()> refreshControlStates;
  /// The end of every started child, with its exit status (the driver's
  /// JvCreateProcessTerminate). Not called when a start fails.
  std::function<void(int exitCode)> onRunEnded;

  /// Starts the encoder for a filled record: argv from the record, its working folder, idle
  /// priority, output merged and read line by line. Sets the running flag and the caption
  /// "Pause". A stopped child whose end is still on its way is released first, and its end is
  /// never reported. Returns the reason when no child could be started (or one still runs);
  /// then no end follows.
  std::optional<std::string> start(const intputrec& record);

  /// Handles one console line: a line with an elapsed time moves the progress value, the fill,
  /// the hint and the "Status" cell of the current row. Lines without one change no progress.
  void JvCreateProcessRead(std::string_view line);

  /// Shows a progress value in the fill "convertpos" and the last console line in "hint".
  void showProgress(int32_t value);

  /// Ends the record of the run's console text; see LastLine.
  void clearLastLine(LastLine what = LastLine::Clear);

  /// The pause toggle of `bt_pause` and the menu item `Pause1`: while a batch converts,
  /// suspends a running child (caption "Continue") or resumes a paused one (caption "Pause").
  void bt_pauseClick();
  void Pause1Click() { bt_pauseClick(); }

  /// The stop routine: while a batch converts, ends the child, writes "Stop" into the current
  /// row, empties the progress, moves the current row past the list so that the following end
  /// starts nothing, clears the converting flag and refreshes the control states.
  void stop();

  bool running() const { return running_; }
  /// Whether a started child has not ended yet.
  bool active() const { return child_ != nullptr; }
  int32_t progress() const { return progress_; }
  /// The latest line that carried progress (what "hint" shows).
  const std::string& lastConsoleLine() const { return lastConsoleLine_; }
  /// The latest non-empty line of any kind, progress or not.
  const std::string& lastConsoleText() const { return lastConsoleText_; }

 private:
  void onOutput(std::string_view chunk);
  void onEnd(int exitCode);
  void setPauseCaption(const char* caption);

  Processes& processes_;
  UiModel& ui_;
  JobList& list_;
  BatchState& batch_;
  LineAssembler assembler_;
  int32_t duration_ = 0;
  int32_t progress_ = 0;
  bool running_ = false;
  bool stopped_ = false;  ///< the current child was terminated by the stop routine
  std::string lastConsoleLine_;
  std::string lastConsoleText_;
  /// A child whose end has been handled. It is released on the next end rather than inside its
  /// own end callback, which may still be running when the next job starts.
  std::unique_ptr<ChildProcess> ended_;
  /// Declared last so that it is destroyed first, before anything its callbacks touch.
  std::unique_ptr<ChildProcess> child_;
};
