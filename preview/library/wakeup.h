#pragma once

#include <condition_variable>
#include <mutex>

/// Wakes one waiting thread early. A notification that comes before the wait is kept, so none
/// is lost; waits are short anyway, so a thread also looks around on its own now and then.
class Wakeup {
 public:
  void notify();
  /// Returns after `seconds`, or sooner when notified.
  void waitFor(double seconds);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool pending_ = false;
};
