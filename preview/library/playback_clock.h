#pragma once

#include <limits>
#include <mutex>
#include <optional>

/// Seconds on the monotonic clock, the time base of every clock of the player.
double monotonicSeconds();

/// A playback position that runs on with the monotonic clock from the moment it was last set,
/// up to a limit, and stands still while paused. Each position belongs to a timeline serial (a seek
/// starts a new one), and reading it for another serial gives nothing. Safe from any thread.
class PlaybackClock {
 public:
  /// The position was `position` at monotonic time `at`, on timeline `serial`; it will not run
  /// past `limit`.
  void set(double position, double at, int serial,
           double limit = std::numeric_limits<double>::infinity());
  /// The position at monotonic time `now`, if the clock was set for `serial`.
  std::optional<double> read(double now, int serial) const;
  void setPaused(bool paused, double now);

 private:
  mutable std::mutex mutex_;
  double position_ = 0;
  double at_ = 0;
  double limit_ = std::numeric_limits<double>::infinity();
  int serial_ = -1;
  bool paused_ = false;
};
