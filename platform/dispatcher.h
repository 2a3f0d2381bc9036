#pragma once

#include <functional>

/// Hands work to the user-interface thread. Every handler of the core runs on that thread;
/// threads at the edges (pipe readers, process waiters) reach it only through this seam.
class Dispatcher {
 public:
  virtual ~Dispatcher() = default;

  /// Queues `task` to run on the user-interface thread. Callable from any thread.
  virtual void post(std::function<void()> task) = 0;

  /// Runs every task queued so far (user-interface thread only); returns at once when none is.
  virtual void processEvents() = 0;

  /// Blocks until at least one task is queued, then runs the queued tasks (user-interface
  /// thread only). Used by waits that "process messages" until a condition holds.
  virtual void waitAndProcessEvents() = 0;
};
