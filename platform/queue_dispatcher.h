#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/dispatcher.h"

/// A Dispatcher backed by a plain task queue. The thread that constructs it is the
/// user-interface thread: it runs the queued tasks when it calls `processEvents` or one of the
/// waits. Used by vconv (which has no window loop) and by tests, which pump it explicitly.
class QueueDispatcher : public Dispatcher {
 public:
  QueueDispatcher();

  void post(std::function<void()> task) override;

  void processEvents() override;
  void waitAndProcessEvents() override;

  /// Like `waitAndProcessEvents`, but gives up after `timeout`. Returns whether any task ran.
  bool waitAndProcessEventsFor(std::chrono::milliseconds timeout);

  /// Whether the calling thread is the user-interface thread.
  bool onUiThread() const { return std::this_thread::get_id() == uiThread_; }

 private:
  /// Takes every queued task out of the queue and runs them; returns whether there were any.
  bool runQueued();

  const std::thread::id uiThread_;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::deque<std::function<void()>> tasks_;
};
