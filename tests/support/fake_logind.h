#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct sd_bus;
struct sd_bus_slot;

/// The login manager's Inhibit call as a fake service on a private bus: it records each lock
/// asked for and hands out a descriptor whose closing it can see.
class FakeLogind {
 public:
  struct Lock {
    std::string what, who, why, mode;
    int watched = -1;  ///< the end of the lock's pipe that sees the lock released
  };

  explicit FakeLogind(const std::string& busAddress);
  ~FakeLogind();
  FakeLogind(const FakeLogind&) = delete;
  FakeLogind& operator=(const FakeLogind&) = delete;

  std::vector<Lock> locks() const;
  /// Waits until every copy of lock `index`'s descriptor is closed; false when one is still
  /// open after a few seconds.
  bool waitReleased(size_t index) const;
  /// Whether lock `index` is still held at this moment.
  bool held(size_t index) const;

 private:
  friend struct InhibitCall;
  void record(Lock lock);
  void serve();

  sd_bus* bus_ = nullptr;
  sd_bus_slot* slot_ = nullptr;
  mutable std::mutex mutex_;
  std::vector<Lock> locks_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};
