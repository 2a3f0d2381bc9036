#include "preview/library/playback_clock.h"

#include <algorithm>
#include <chrono>

// steady_clock never goes backwards, so differences between these readings are real elapsed time.
double monotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void PlaybackClock::set(double position, double at, int serial, double limit) {
  const std::scoped_lock lock(mutex_);
  position_ = position;
  at_ = at;
  serial_ = serial;
  limit_ = limit;
}

std::optional<double> PlaybackClock::read(double now, int serial) const {
  const std::scoped_lock lock(mutex_);
  if (serial != serial_) return std::nullopt;
  // Set to 10 s at time 100 with limit 12, a read at 101.5 gives 11.5, and one at 105 gives 12.
  return paused_ ? position_ : std::min(position_ + (now - at_), limit_);
}

void PlaybackClock::setPaused(bool paused, double now) {
  const std::scoped_lock lock(mutex_);
  if (paused == paused_) return;
  // Pausing keeps the position reached; continuing runs on from it.
  if (paused) position_ = std::min(position_ + (now - at_), limit_);
  // Re-anchoring at now on resume keeps the paused span from counting.
  at_ = now;
  paused_ = paused;
}
