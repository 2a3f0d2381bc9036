#include "preview/library/timeline.h"

#include <utility>

Timeline::Timeline(double start) {
  current_.position = start;
}

void Timeline::request(double position, double askedAt) {
  const std::scoped_lock lock(mutex_);
  pending_ = SeekRequest{position, askedAt};
}

std::optional<SeekRequest> Timeline::takeRequest() {
  const std::scoped_lock lock(mutex_);
  return std::exchange(pending_, std::nullopt);
}

int Timeline::begin(const SeekRequest& request) {
  const std::scoped_lock lock(mutex_);
  current_ = TimelineStart{current_.serial + 1, request.position, request.askedAt};
  serial_.store(current_.serial, std::memory_order_release);
  return current_.serial;
}

TimelineStart Timeline::current() const {
  const std::scoped_lock lock(mutex_);
  return current_;
}
