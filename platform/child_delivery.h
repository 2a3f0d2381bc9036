#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/dispatcher.h"
#include "platform/process.h"
#include "platform/system_processes.h"

// How the children of SystemProcesses hand their output and ends to the user-interface thread,
// the same on every system.

/// What a child object and its posted tasks share. Tasks may still sit in the dispatcher's queue
/// when the child object is gone; `alive` (switched off under the lock by the destructor) makes
/// them do nothing then. The lock is recursive so that a callback may destroy its own child.
struct SharedCallbacks {
  std::recursive_mutex mutex;
  bool alive = true;
  ProcessCallbacks callbacks;
};

/// Runs `step` on the current thread unless the child object has been destroyed.
template <typename Step>
void runIfAlive(SharedCallbacks& shared, Step&& step) {
  std::lock_guard lock(shared.mutex);
  if (shared.alive) step(shared.callbacks);
}

/// Hands one chunk of a child's output to the user-interface thread, for the child's output
/// callback while the child object lives.
inline void deliverChunk(Dispatcher& ui, const std::shared_ptr<SharedCallbacks>& shared,
                         const char* data, size_t size) {
  ui.post([shared, chunk = std::string(data, size)] {
    runIfAlive(*shared, [&](ProcessCallbacks& callbacks) {
      if (callbacks.onOutput) callbacks.onOutput(chunk);
    });
  });
}

/// Where the waiting threads of detached programs hand their ends: the dispatcher while the
/// SystemProcesses object lives, nothing after.
struct SystemProcesses::DetachedEnds {
  std::mutex mutex;
  Dispatcher* ui = nullptr;
};
