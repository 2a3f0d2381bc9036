#pragma once

#include <functional>

/// Repeating timers of the user-interface thread (the preview's position tick, the end check
/// of a preview, the countdown before a shutdown). Every tick runs on that thread.
class Timers {
 public:
  virtual ~Timers() = default;
  /// Starts a timer that calls `tick` every `intervalMs` milliseconds until it is stopped;
  /// returns its number, never 0.
  virtual int start(int intervalMs, std::function<void()> tick) = 0;
  /// Stops timer `id`; no tick of it runs afterwards. Unknown numbers are ignored.
  virtual void stop(int id) = 0;
};
