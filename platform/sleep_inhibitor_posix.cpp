#include <fcntl.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cstdint>

#include "platform/sleep_inhibitor.h"

namespace {

/// How long the login manager may take to answer. It answers at once where it runs; a bus that
/// hangs must not hold up the start of a batch for long.
constexpr uint64_t kAnswerMicroseconds = 1'000'000;

/// The login manager's lock is a file descriptor: the lock holds while it is open.
class LogindLock : public SleepLock {
 public:
  explicit LogindLock(int fd) : fd_(fd) {}
  ~LogindLock() override { close(fd_); }
  LogindLock(const LogindLock&) = delete;
  LogindLock& operator=(const LogindLock&) = delete;

 private:
  int fd_;
};

class LogindInhibitor : public SleepInhibitor {
 public:
  explicit LogindInhibitor(std::string who) : who_(std::move(who)) {}

  std::unique_ptr<SleepLock> inhibit(const std::string& why) override {
    // A connection per lock: locks are taken once per job, and no connection is left open
    // between batches.
    sd_bus* bus = nullptr;
    if (sd_bus_open_system(&bus) < 0) return nullptr;
    sd_bus_message* call = nullptr;
    sd_bus_message* reply = nullptr;
    sd_bus_error error{};  // no error: name and message null, nothing to free
    std::unique_ptr<SleepLock> lock;
    int fd = -1;
    if (sd_bus_message_new_method_call(bus, &call, "org.freedesktop.login1",
                                       "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                                       "Inhibit") >= 0 &&
        sd_bus_message_append(call, "ssss", "sleep:idle", who_.c_str(), why.c_str(), "block") >=
            0 &&
        sd_bus_call(bus, call, kAnswerMicroseconds, &error, &reply) >= 0 &&
        sd_bus_message_read(reply, "h", &fd) >= 0) {
      // The descriptor belongs to the reply; the lock keeps a copy that encoders started
      // later do not inherit.
      const int kept = fcntl(fd, F_DUPFD_CLOEXEC, 3);
      if (kept >= 0) lock = std::make_unique<LogindLock>(kept);
    }
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_message_unref(call);
    sd_bus_flush_close_unref(bus);
    return lock;
  }

 private:
  std::string who_;
};

}  // namespace

std::unique_ptr<SleepInhibitor> systemSleepInhibitor(std::string who) {
  return std::make_unique<LogindInhibitor>(std::move(who));
}
