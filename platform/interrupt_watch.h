#pragma once

#include <atomic>
#include <thread>

#include "platform/dispatcher.h"

/// Turns SIGINT, SIGTERM and SIGHUP into a task on the user-interface thread, so that an
/// interrupted conversion is stopped and cleaned up by the same code as a stop by the user.
///
/// Construct it on the main thread before any other thread exists: it blocks the three signals
/// for the program (every later thread inherits the block; child processes unblock them) and
/// waits for them on a thread of its own. On Windows a console control handler stands for the
/// signals: Ctrl-C and Ctrl-Break arrive as SIGINT, a closing console, a log-off and a shutdown
/// as SIGTERM.
class InterruptWatch {
 public:
  /// `onSignal` runs on the user-interface thread, through `ui`, for each signal that arrives.
  InterruptWatch(Dispatcher& ui, std::function<void(int signal)> onSignal);
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

  /// The first signal that arrived, 0 when none.
  int signal() const { return signal_.load(); }

 private:
  std::atomic<int> signal_{0};
  std::atomic<bool> done_{false};
  std::thread watcher_;
};
