#include <windows.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "platform/sleep_inhibitor.h"

namespace {

/// Windows keeps a thread's wish that the machine stay awake for as long as the thread sets it
/// or lives: the lock holds a thread of its own that asks for it and clears it when the lock
/// goes. The wish dies with the program, whatever ends it.
class ExecutionStateLock : public SleepLock {
 public:
  /// Starts the holding thread; `taken` is told whether Windows took the wish.
  explicit ExecutionStateLock(std::promise<bool> taken)
      : holder_([this, taken = std::move(taken)]() mutable { hold(taken); }) {}

  ~ExecutionStateLock() override {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    releasedChanged_.notify_one();
    holder_.join();
  }

  ExecutionStateLock(const ExecutionStateLock&) = delete;
  ExecutionStateLock& operator=(const ExecutionStateLock&) = delete;

 private:
  void hold(std::promise<bool>& taken) {
    // ES_SYSTEM_REQUIRED keeps the machine from sleeping, idle or not; the screen may go dark.
    const bool held = SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED) != 0;
    taken.set_value(held);
    std::unique_lock lock(mutex_);
    releasedChanged_.wait(lock, [this] { return released_; });
    if (held) SetThreadExecutionState(ES_CONTINUOUS);
  }

  std::mutex mutex_;
  std::condition_variable releasedChanged_;
  bool released_ = false;
  std::thread holder_;  ///< last, so that it starts after everything it uses exists
};

class ExecutionStateInhibitor : public SleepInhibitor {
 public:
  /// Windows shows no reason for this wish, so `why` is not kept.
  std::unique_ptr<SleepLock> inhibit(const std::string& /*why*/) override {
    std::promise<bool> taken;
    std::future<bool> held = taken.get_future();
    auto lock = std::make_unique<ExecutionStateLock>(std::move(taken));
    if (!held.get()) return nullptr;
    return lock;
  }
};

}  // namespace

std::unique_ptr<SleepInhibitor> systemSleepInhibitor(std::string /*who*/) {
  return std::make_unique<ExecutionStateInhibitor>();
}
