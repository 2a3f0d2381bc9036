#include "preview/preview_controller.h"

#include <algorithm>
#include <cmath>

#include "conversion/progress_scale.h"
#include "model/time_text.h"

namespace {

/// The playback position as the library last reported it. The library calls a plain C
/// function from its own threads, so the value lives here, one per process, as one 64-bit
/// unit.
std::atomic<double> gPosition{0.0};

void storePosition(double seconds) {
  gPosition.store(seconds);
}

constexpr int kTickIntervalMs = 1000;
/// How often a paused preview's time is shown again: a pause, or a seek while paused, reaches
/// the panel and the library's report within this.
constexpr int kPausedIntervalMs = 100;
constexpr int kEndTimerIntervalMs = 10;
/// How long the library gets between `Stop` and releasing its picture, and a step between that
/// release and the next preview.
constexpr int kStopGraceMs = 50;
/// Stalls tolerated over the life of the process before a stuck playback is stopped.
constexpr int kToleratedStalls = 2;
constexpr int kFullScale = 10000;

constexpr const char* kStatusPlay = "Play";
constexpr const char* kStatusPause = "Pause";
constexpr const char* kStatusStop = "Stop";

/// Nearest whole number, ties to the even one.
int roundEven(double value) {
  return static_cast<int>(std::nearbyint(value));
}

bool isTrimBar(std::string_view bar) {
  return bar == "cut_play_bar";
}

}  // namespace

int32_t scaleOrMinusOne(int64_t value, int64_t numerator, int64_t denominator) {
  if (denominator == 0) return -1;
  return static_cast<int32_t>(scaleRounded(value, numerator, denominator));
}

PreviewController::PreviewController(PreviewContext context, PreviewState& state)
    : context_(std::move(context)), state_(state) {}

PreviewController::~PreviewController() {
  playing_->fetch_add(1);
  if (state_.active) context_.engine.Stop();
  joinWorker();
  stopTick();
  stopPausedDisplay();
  if (endTimer_ != 0) context_.timers.stop(endTimer_);
  cutGrace();
}

double PreviewController::position() {
  return gPosition.load();
}

int PreviewController::durationSeconds() const {
  if (!context_.lv.isRow(state_.currentIndex)) return 0;
  return secondsFromHhmmss(context_.lv.info(state_.currentIndex).duration);
}

int PreviewController::fullSeconds() const {
  if (!context_.lv.isRow(state_.currentIndex)) return 0;
  return context_.lv.window(state_.currentIndex).fullseconds;
}

void PreviewController::setStatus(const char* status) {
  if (context_.lv.isRow(state_.currentIndex)) {
    context_.lv.setCell(state_.currentIndex, kColumnStatus, status);
  }
}

void PreviewController::startTick() {
  if (tickTimer_ == 0) tickTimer_ = context_.timers.start(kTickIntervalMs, [this] { tick(); });
}

void PreviewController::stopTick() {
  if (tickTimer_ != 0) context_.timers.stop(std::exchange(tickTimer_, 0));
}

void PreviewController::startPausedDisplay() {
  if (pausedTimer_ == 0) {
    pausedTimer_ = context_.timers.start(kPausedIntervalMs, [this] { showShownPicture(); });
  }
}

void PreviewController::stopPausedDisplay() {
  if (pausedTimer_ != 0) context_.timers.stop(std::exchange(pausedTimer_, 0));
}

void PreviewController::showShownPicture() {
  if (state_.dragging) return;
  // While paused the library reports the time of the picture on the panel; its whole seconds
  // are what the user sees, and what a trim takes.
  showPosition(static_cast<int>(std::floor(gPosition.load())));
}

void PreviewController::startGrace() {
  if (graceTimer_ == 0) {
    graceTimer_ = context_.timers.start(kStopGraceMs, [this] { graceTick(); });
  }
}

void PreviewController::graceTick() {
  if (releasePending_) {
    releasePicture();
  } else if (std::exchange(playPending_, false) && !context_.converting()) {
    // A batch started meanwhile has taken the waiting preview's place, as it would have
    // stopped that preview had it begun.
    play();
  }
  if (!releasePending_ && !playPending_ && graceTimer_ != 0) {
    context_.timers.stop(std::exchange(graceTimer_, 0));
  }
}

void PreviewController::cutGrace() {
  releasePicture();
  playPending_ = false;
  if (graceTimer_ != 0) context_.timers.stop(std::exchange(graceTimer_, 0));
}

void PreviewController::releasePicture() {
  if (std::exchange(releasePending_, false)) context_.engine.DestroyPreviewWindow();
}

void PreviewController::joinWorker() {
  if (worker_.joinable()) worker_.join();
}

void PreviewController::play() {
  if (context_.lv.firstSelected() < 0) return;
  if (context_.converting()) {
    context_.prompter.warning(context_.texts.text(kConversionRunningText));
    return;
  }
  if (state_.paused) pauseToggle();
  if (state_.active) return;
  // The preview before is still stopping: this one starts once its picture is released.
  if (releasePending_) {
    playPending_ = true;
    return;
  }
  state_.setActive(true);
  state_.lastElapsed = -1.0;
  showEmptyPanel(context_.ui);
  state_.setCurrentIndex(context_.lv.firstSelected());
  startPreview();
}

void PreviewController::showEmptyPanel(UiModel& elements) {
  elements.update(context_.panel, [](UiElement& panel) { panel.visible = false; });
  elements.update(context_.panel, [](UiElement& panel) { panel.visible = true; });
}

void PreviewController::beginPreview(void* handle, int width, int height) {
  // A preview that starts within the grace of the one before (in the trim window's panel):
  // that one's picture goes first.
  cutGrace();
  // The preview before was stopped or has ended: its `Play` returns before the library is
  // bound again.
  joinWorker();
  state_.waitingForStart = true;
  context_.engine.InitPreviewWindow(handle, width, height);
  context_.engine.SetEventFuntion(&storePosition);
  state_.elapsed = 0;
  gPosition.store(0.0);
  state_.seekFloor = 0.0;
}

void PreviewController::startPreview() {
  const Rect panel = context_.ui.find(context_.panel) != nullptr
                         ? context_.ui.find(context_.panel)->bounds.value_or(Rect{})
                         : Rect{};
  beginPreview(panelHandle, panel.width, panel.height);
  context_.engine.Seek(0);
  setStatus(kStatusPlay);
  state_.sourcePath = context_.lv.info(state_.currentIndex).filename;

  const uint64_t generation = playing_->fetch_add(1) + 1;
  try {
    worker_ = std::thread([this, generation, playing = playing_, path = state_.sourcePath] {
      context_.engine.Play(path);
      // The end is handled on the user-interface thread, and only for the preview this
      // worker played: a notice that arrives after that preview was stopped (or another
      // one started) changes nothing.
      context_.dispatcher.post([this, generation, playing] {
        if (playing->load() == generation && state_.active) stop();
      });
    });
  } catch (const std::system_error&) {
    stopTick();
    resetDisplays();
    setStatus(kStatusStop);
    return;
  }
  startTick();
}

void PreviewController::playHere(int row, void* handle, int width, int height) {
  if (state_.paused) pauseToggle();
  // A second Play would return at once and release the running preview's picture.
  if (state_.active) return;
  state_.setActive(true);
  showEmptyPanel(context_.trimUi);
  state_.setCurrentIndex(row);
  beginPreview(handle, width, height);
  startTick();
  const uint64_t generation = playing_->fetch_add(1) + 1;
  context_.engine.Play(context_.lv.info(row).filename);
  // Play has returned: the library is done with the panel, a stop's grace need not end first.
  releasePicture();
  context_.engine.DestroyPreviewWindow();
  stopTick();
  stopPausedDisplay();
  cutFill.show(context_.trimUi, 0);
  resetDisplays();
  // The file played to its end: no stop sequence has ended this preview.
  if (playing_->load() == generation) state_.setActive(false);
}

void PreviewController::jumpTo(int seconds) {
  stopTick();
  context_.engine.Seek(seconds);
  state_.seekFloor = seconds;
  showPosition(seconds);
  if (state_.active && !state_.paused) startTick();
}

void PreviewController::resetDisplays() {
  context_.ui.update("play_bar", [](UiElement& bar) { bar.position = 0; });
  playFill.show(context_.ui, 0);
  context_.ui.update("play_time", [](UiElement& time) { time.text = kIdlePreviewTime; });
}

void PreviewController::stop() {
  if (state_.active) {
    state_.setActive(false);
    playing_->fetch_add(1);
    context_.engine.Stop();
    releasePending_ = true;
    startGrace();
  }
  // A stop also cancels a preview that waits for the grace to end.
  playPending_ = false;
  setStatus(kStatusStop);
  context_.ui.update(context_.panel, [](UiElement& panel) { panel.visible = false; });
  stopTick();
  stopPausedDisplay();
  resetDisplays();
  cutFill.show(context_.trimUi, 0);
  state_.setActive(false);
  state_.setPaused(false);
}

void PreviewController::pauseToggle() {
  if (!state_.active) return;
  state_.setPaused(!state_.paused);
  context_.engine.Pause();
  if (state_.paused) {
    stopTick();
    setStatus(kStatusPause);
    showShownPicture();
    startPausedDisplay();
  } else {
    stopPausedDisplay();
    startTick();
    setStatus(kStatusPlay);
  }
}

void PreviewController::previous() {
  step(-1);
}

void PreviewController::next() {
  step(+1);
}

void PreviewController::step(int delta) {
  JobList& lv = context_.lv;
  for (int row = 0; row < lv.count(); ++row) lv.setSelected(row, false);
  const int target = state_.currentIndex + delta;
  if (target < 0 || target > lv.count() - 1) return;
  stop();
  state_.setCurrentIndex(target);
  lv.setSelected(target, true);
  rowClicked();
  playPending_ = true;
  startGrace();
}

void PreviewController::rowClicked() {
  if (context_.converting() || state_.active) return;
  const int row = context_.lv.firstSelected();
  if (row < 0) return;
  const std::string duration = context_.lv.info(row).duration;
  context_.ui.update("alltime", [&duration](UiElement& element) { element.text = duration; });
  state_.setCurrentIndex(row);
}

void PreviewController::showPosition(int elapsed) {
  const bool trim = state_.trimWindowOpen;
  const std::string time = hhmmssFromSeconds(elapsed);
  elements(trim).update(trim ? "cut_play_time" : "play_time",
                        [&time](UiElement& element) { element.text = time; });
  if (state_.dragging) return;
  const int position = scaleOrMinusOne(elapsed, kFullScale, fullSeconds());
  elements(trim).update(trim ? "cut_play_bar" : "play_bar",
                        [position](UiElement& bar) { bar.position = position; });
  (trim ? cutFill : playFill).show(elements(trim), std::min(position, kFullScale));
}

void PreviewController::tick() {
  const double now = gPosition.load();
  if (state_.waitingForStart && now > 0) {
    state_.waitingForStart = false;
    state_.startOffset = roundEven(now);
  }
  if (state_.elapsed >= durationSeconds() - 1 && endTimer_ == 0) {
    endTimer_ = context_.timers.start(kEndTimerIntervalMs, [this] {
      context_.timers.stop(std::exchange(endTimer_, 0));
      stop();
    });
  }
  const double elapsed = now - state_.startOffset;
  if (elapsed == state_.lastElapsed && state_.lastElapsed > 1.0) {
    if (state_.stallCount < kToleratedStalls) {
      ++state_.stallCount;
      return;
    }
    stopTick();
    stop();
    return;
  }
  state_.lastElapsed = elapsed;
  state_.elapsed = roundEven(elapsed);
  if (state_.elapsed < state_.seekFloor) return;
  showPosition(state_.elapsed);
}

void PreviewController::barPressed() {
  if (context_.converting()) return;
  state_.dragging = true;
  if (state_.active) stopTick();
}

void PreviewController::barTracked(std::string_view bar, int position) {
  if (!state_.dragging || context_.lv.count() == 0) return;
  const int p = std::min(position, kFullScale);
  const int seconds = scaleOrMinusOne(p, durationSeconds(), kFullScale);
  const std::string time = hhmmssFromSeconds(seconds);
  const bool trim = isTrimBar(bar);
  elements(trim).update(trim ? "cut_play_time" : "play_time",
                        [&time](UiElement& element) { element.text = time; });
  elements(trim).update(std::string(bar), [p](UiElement& element) { element.position = p; });
  (trim ? cutFill : playFill).show(elements(trim), p);
  if (state_.active) context_.engine.Seek(seconds);
}

void PreviewController::barReleased(std::string_view bar) {
  if (context_.converting()) return;
  if (state_.active) {
    const UiElement* element = elements(isTrimBar(bar)).find(std::string(bar));
    const int p = element != nullptr ? element->position : 0;
    const int seconds = scaleOrMinusOne(p, durationSeconds(), kFullScale) + state_.startOffset;
    context_.engine.Seek(seconds);
    state_.seekFloor = seconds;
    // A paused preview shows the new position's picture and its time once it is there; a
    // position tick would count the halted playback as stuck.
    if (!state_.paused) startTick();
    (isTrimBar(bar) ? cutFill : playFill).show(elements(isTrimBar(bar)), p);
  }
  state_.dragging = false;
}
