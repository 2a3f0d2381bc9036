#include "tests/support/fake_logind.h"

#include <poll.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace {

/// Whether the pipe's other end is closed, waiting up to `milliseconds` for it.
bool closedWithin(int fd, int milliseconds) {
  pollfd watched{fd, POLLIN, 0};
  if (poll(&watched, 1, milliseconds) <= 0) return false;
  char byte = 0;
  return read(fd, &byte, 1) == 0;
}

}  // namespace

/// Answers Inhibit: records the lock and hands out the write end of a pipe whose read end sees
/// the lock released.
struct InhibitCall {
  static int answer(sd_bus_message* call, void* logind, sd_bus_error* /*error*/) {
    const char* what = nullptr;
    const char* who = nullptr;
    const char* why = nullptr;
    const char* mode = nullptr;
    if (sd_bus_message_read(call, "ssss", &what, &who, &why, &mode) < 0) return -EINVAL;
    int ends[2];
    if (pipe(ends) != 0) return -errno;
    static_cast<FakeLogind*>(logind)->record({what, who, why, mode, ends[0]});
    const int sent = sd_bus_reply_method_return(call, "h", ends[1]);
    // The reply carried its own copy; the caller's copies are now the only ones.
    close(ends[1]);
    return sent;
  }
};

FakeLogind::FakeLogind(const std::string& busAddress) {
  if (sd_bus_new(&bus_) < 0 || sd_bus_set_address(bus_, busAddress.c_str()) < 0 ||
      sd_bus_set_bus_client(bus_, 1) < 0 || sd_bus_start(bus_) < 0) {
    throw std::runtime_error("the fake login manager cannot reach its bus");
  }
  static const sd_bus_vtable kManager[] = {
      SD_BUS_VTABLE_START(0),
      SD_BUS_METHOD("Inhibit", "ssss", "h", &InhibitCall::answer, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_VTABLE_END,
  };
  if (sd_bus_add_object_vtable(bus_, &slot_, "/org/freedesktop/login1",
                               "org.freedesktop.login1.Manager", kManager, this) < 0 ||
      sd_bus_request_name(bus_, "org.freedesktop.login1", 0) < 0) {
    throw std::runtime_error("the fake login manager cannot take its name");
  }
  thread_ = std::thread([this] { serve(); });
}

FakeLogind::~FakeLogind() {
  stopping_ = true;
  thread_.join();
  sd_bus_slot_unref(slot_);
  sd_bus_flush_close_unref(bus_);
  for (const Lock& lock : locks_) close(lock.watched);
}

void FakeLogind::record(Lock lock) {
  std::lock_guard guard(mutex_);
  locks_.push_back(std::move(lock));
}

void FakeLogind::serve() {
  while (!stopping_) {
    while (sd_bus_process(bus_, nullptr) > 0) {
    }
    sd_bus_wait(bus_, 50'000);
  }
}

std::vector<FakeLogind::Lock> FakeLogind::locks() const {
  std::lock_guard guard(mutex_);
  return locks_;
}

bool FakeLogind::waitReleased(size_t index) const {
  return closedWithin(locks().at(index).watched, 5000);
}

bool FakeLogind::held(size_t index) const {
  return !closedWithin(locks().at(index).watched, 0);
}
