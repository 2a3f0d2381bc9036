/*
 * Implements the single preview controller. Control calls either go to the running Player or are
 * remembered in pending_ until the next play takes them, and panel callbacks run under
 * panelMutex_. play holds controlMutex_ only while registering its Player, so seek, togglePause
 * and stop from other threads reach it during the run. The player lives on play's stack and is
 * unregistered before it is destroyed.
 */
#include "preview/library/controller.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// Packs both sides into one 64-bit word, so readers get width and height from a single atomic
// load: 1920x1080 becomes 1920 << 32 | 1080. A side that is not above zero gives 0, which reads
// back as 0x0.
uint64_t packSize(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  return static_cast<uint64_t>(width) << 32 | static_cast<uint32_t>(height);
}

}  // namespace

Controller& Controller::instance() {
  static Controller controller;
  return controller;
}

void Controller::bindPanel(const PreviewPanel* panel, int width, int height) {
  {
    const std::scoped_lock lock(panelMutex_);
    // Copies the panel struct, so the caller's struct need not outlive this call.
    panel_ = panel ? std::optional<PreviewPanel>(*panel) : std::nullopt;
    panelSize_.store(panel ? packSize(width, height) : 0);
  }
  const std::scoped_lock lock(controlMutex_);
  pending_ = Pending{};
}

void Controller::releasePanel() {
  const std::scoped_lock lock(panelMutex_);
  panel_.reset();
  panelSize_.store(0);
}

void Controller::setPositionCallback(void (*callback)(double seconds)) {
  positionCallback_.store(callback);
}

void Controller::seek(double seconds) {
  seconds = std::max(seconds, 0.0);
  const std::scoped_lock lock(controlMutex_);
  if (player_ != nullptr) {
    player_->seek(seconds);
  } else {
    pending_.seek = seconds;
  }
}

void Controller::togglePause() {
  const std::scoped_lock lock(controlMutex_);
  if (player_ != nullptr) {
    player_->togglePause();
  } else {
    pending_.paused = !pending_.paused;
  }
}

void Controller::stop() {
  const std::scoped_lock lock(controlMutex_);
  if (player_ != nullptr) {
    player_->stop();
  } else {
    pending_.stop = true;
  }
}

void Controller::play(const char* path) {
  std::unique_lock lock(controlMutex_);
  if (player_ != nullptr) return;
  // Pending requests are consumed whatever happens next, so a stop made beforehand cancels only
  // this play.
  const Pending taken = std::exchange(pending_, Pending{});
  if (taken.stop) return;
  Player player(*this, taken.seek.value_or(0), taken.paused);
  player_ = &player;
  lock.unlock();
  // Whatever happens in the playback, the player is unregistered before it goes.
  struct Unregister {
    Controller& controller;
    ~Unregister() {
      const std::scoped_lock lock(controller.controlMutex_);
      controller.player_ = nullptr;
    }
  } unregister{*this};
  player.run(path != nullptr ? path : "");
  // The stats are stored only when run returns normally.
  const std::scoped_lock statsLock(controlMutex_);
  lastStats_ = player.stats();
}

PlaybackStats Controller::lastStats() {
  const std::scoped_lock lock(controlMutex_);
  return lastStats_;
}

PanelSize Controller::panelSize() const {
  const uint64_t size = panelSize_.load();
  return PanelSize{static_cast<int>(size >> 32), static_cast<int>(size & 0xffffffffu)};
}

void Controller::showFrame(const uint32_t* pixels, int width, int height) {
  const std::scoped_lock lock(panelMutex_);
  if (panel_ && panel_->frame) {
    // The stride is width * 4 because rows are packed 32-bit pixels.
    panel_->frame(panel_->context, pixels, width, height, width * 4);
  }
}

void Controller::pump() {
  const std::scoped_lock lock(panelMutex_);
  if (panel_ && panel_->pump) panel_->pump(panel_->context);
}

void Controller::reportPosition(double seconds) {
  if (void (*callback)(double) = positionCallback_.load()) callback(seconds);
}

PlaybackStats lastPlaybackStats() {
  return Controller::instance().lastStats();
}
