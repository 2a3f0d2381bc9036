#include "preview/library/timeline.h"

#include <utility>

namespace {

/// A dragged bar asks many times a second; a request for the same position after a longer
/// pause is meant as a new one.
constexpr double kRepeatedWithin = 0.3;

}  // namespace

Timeline::Timeline(double start) {
  current_.position = start;
}

void Timeline::request(double position, double askedAt) {
  const std::scoped_lock lock(mutex_);
  if (position == current_.position && (!arrived_ || askedAt - lastAsked_ < kRepeatedWithin)) {
    // The current timeline is there or on its way: a different request waiting is dropped.
    pending_.reset();
    lastAsked_ = askedAt;
  } else if (pending_ && pending_->position == position) {
    pending_->lastAskedAt = askedAt;
  } else {
    pending_ = SeekRequest{position, askedAt, askedAt};
  }
}

std::optional<SeekRequest> Timeline::takeRequest() {
  const std::scoped_lock lock(mutex_);
  return std::exchange(pending_, std::nullopt);
}

int Timeline::begin(const SeekRequest& request) {
  const std::scoped_lock lock(mutex_);
  current_ = TimelineStart{current_.serial + 1, request.position, request.askedAt};
  arrived_ = false;
  lastAsked_ = request.lastAskedAt;
  serial_.store(current_.serial, std::memory_order_release);
  return current_.serial;
}

TimelineStart Timeline::current() const {
  const std::scoped_lock lock(mutex_);
  return current_;
}

void Timeline::arrived(int serial) {
  const std::scoped_lock lock(mutex_);
  if (serial == current_.serial) arrived_ = true;
}
