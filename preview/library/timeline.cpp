#include "preview/library/timeline.h"

#include <utility>

Timeline::Timeline(double start) {
  current_.position = start;
}

void Timeline::request(double position, double askedAt) {
  const std::scoped_lock lock(mutex_);
  if (position == current_.position && !arrived_) {
    // The current timeline is on its way there: a different request waiting is dropped.
    pending_.reset();
  } else if (!pending_ || pending_->position != position) {
    pending_ = SeekRequest{position, askedAt};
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
