/*
 * A flag guarded by the mutex keeps each notification until the next wait consumes it.
 */
#include "preview/library/wakeup.h"

#include <chrono>

void Wakeup::notify() {
  {
    const std::scoped_lock lock(mutex_);
    pending_ = true;
  }
  changed_.notify_all();
}

void Wakeup::waitFor(double seconds) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return pending_; });
  pending_ = false;
}
