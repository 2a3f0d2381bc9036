#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <thread>

#include "conversion/job_list.h"
#include "conversion/position_fill.h"
#include "model/text_lookup.h"
#include "model/ui_model.h"
#include "platform/dispatcher.h"
#include "platform/preview_engine.h"
#include "platform/prompter.h"
#include "platform/timers.h"
#include "preview/preview_state.h"

/// `value` × `numerator` / `denominator` with a 64-bit intermediate, rounded to the nearest
/// integer with halves away from zero; -1 when the denominator is 0.
int32_t scaleOrMinusOne(int64_t value, int64_t numerator, int64_t denominator);

/// What a preview's time shows while nothing plays.
inline constexpr const char* kIdlePreviewTime = "00:00:00";

/// What the preview asks of the window around it.
struct PreviewContext {
  UiModel& ui;             ///< the main window's elements
  UiModel& trimUi;         ///< the trim window's elements
  std::string_view panel;  ///< the name of the panel it draws into, in both windows
  JobList& lv;
  PreviewEngine& engine;
  Timers& timers;
  Dispatcher& dispatcher;
  Prompter& prompter;
  TextLookup& texts;
  std::function<bool()> converting;  ///< whether a conversion runs
};

/// Plays the source of one job in the context's panel through the preview library, shows the
/// elapsed time and a position bar, and handles pause, stop, seeking by the bar and stepping
/// to the previous or next job. While paused the time shown is that of the picture on the
/// panel, at once and after each seek. The library's blocking `Play` runs on a worker thread whose
/// end is handed back to the user-interface thread; everything else runs there.
class PreviewController {
 public:
  PreviewController(PreviewContext context, PreviewState& state);
  ~PreviewController();
  PreviewController(const PreviewController&) = delete;
  PreviewController& operator=(const PreviewController&) = delete;

  /// The panel the library draws into, handed to `InitPreviewWindow`; null draws nothing.
  void* panelHandle = nullptr;
  PositionFill playFill{"playpos"};
  PositionFill cutFill{"cutplaypos"};

  /// `bt_play`: plays the selected job, resumes a paused preview; text 26 during a conversion.
  void play();
  /// The stop sequence: ends the playback and resets the displays. Runs once however many
  /// stop requests meet.
  void stop();
  /// Pauses or resumes an active preview.
  void pauseToggle();
  /// `bt_back`, `bt_next`: the previous or next job, or only a cleared selection at the ends.
  void previous();
  void next();
  /// A click on the job list outside a conversion and a preview: the clicked job's duration is
  /// shown and it becomes the one a preview plays.
  void rowClicked();

  /// The seek bars "play_bar" and "cut_play_bar".
  void barPressed();
  void barTracked(std::string_view bar, int position);
  void barReleased(std::string_view bar);

  /// Plays job `row` in the trim window's panel `handle` of `width` x `height`, on this thread:
  /// returns when the playback has ended or was stopped, while the library keeps this thread's
  /// events flowing. Resumes a paused preview; a preview already playing goes on untouched.
  void playHere(int row, void* handle, int width, int height);
  /// Moves the trim window's preview (or the next one) to `seconds` and shows that time at
  /// once; the displays go on from there as after a bar release.
  void jumpTo(int seconds);

  /// The position tick of the `play_time` timer.
  void tick();

  /// The last position the library reported, in seconds: while paused, the time of the picture
  /// on the panel.
  static double position();

 private:
  /// The steps every preview starts with: the library bound to the panel, the positions and
  /// the seek floor back at the start.
  void beginPreview(void* handle, int width, int height);
  void startPreview();
  /// Shows the panel `pl_play` of `elements` for a new preview. It is hidden first, which
  /// makes the view drop the picture of the preview before: until its own first picture, a
  /// preview shows black.
  void showEmptyPanel(UiModel& elements);
  void step(int delta);
  int durationSeconds() const;
  int fullSeconds() const;
  void setStatus(const char* status);
  void showPosition(int elapsed);
  void startTick();
  void stopTick();
  /// While paused: the time of the picture on the panel, shown now and kept up to date.
  void showShownPicture();
  void startPausedDisplay();
  void stopPausedDisplay();
  void resetDisplays();
  /// Starts the grace timer, which releases a stopped preview's picture on its first tick and
  /// starts the preview that waits (a step's, or a play asked for meanwhile) on the tick after
  /// that; it stops when nothing waits.
  void startGrace();
  void graceTick();
  /// Releases the stopped preview's picture now if it still waits for the grace to end.
  void releasePicture();
  /// Ends the grace at once: the picture released, a waiting preview dropped, the timer off.
  void cutGrace();
  void joinWorker();
  /// The elements of the trim window or of the main window.
  UiModel& elements(bool trim) { return trim ? context_.trimUi : context_.ui; }

  PreviewContext context_;
  PreviewState& state_;
  int tickTimer_ = 0;
  int endTimer_ = 0;
  int pausedTimer_ = 0;
  int graceTimer_ = 0;
  /// The library was stopped and its picture waits to be released.
  bool releasePending_ = false;
  /// A preview waits to start when the grace ends: a step's, or a play asked for meanwhile.
  bool playPending_ = false;
  std::thread worker_;
  /// Tells a worker's end notice whether the preview it belongs to is still the current one.
  std::shared_ptr<std::atomic<uint64_t>> playing_ = std::make_shared<std::atomic<uint64_t>>(0);
};
