/*
 * Keeps posted tasks in one mutex-guarded queue that whichever thread pumps runs in posting order;
 * the waits block on a condition variable until the queue is non-empty.
 */
#include "platform/queue_dispatcher.h"

#include <utility>

QueueDispatcher::QueueDispatcher() : uiThread_(std::this_thread::get_id()) {}

void QueueDispatcher::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  // Wakes any thread blocked in one of the waits.
  queued_.notify_all();
}

bool QueueDispatcher::runQueued() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Swapping the queue out lets the tasks run without the lock, so they may post, and leaves
    // anything they post for the next pump.
    batch.swap(tasks_);
  }
  for (auto& task : batch) task();
  return !batch.empty();
}

void QueueDispatcher::processEvents() {
  runQueued();
}

void QueueDispatcher::waitAndProcessEvents() {
  {
    std::unique_lock lock(mutex_);
    queued_.wait(lock, [&] { return !tasks_.empty(); });
  }
  runQueued();
}

bool QueueDispatcher::waitAndProcessEventsFor(std::chrono::milliseconds timeout) {
  {
    std::unique_lock lock(mutex_);
    // wait_for with a predicate returns false only when the timeout passes and the queue is still
    // empty.
    if (!queued_.wait_for(lock, timeout, [&] { return !tasks_.empty(); })) return false;
  }
  return runQueued();
}
