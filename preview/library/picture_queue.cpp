/*
 * A three-slot ring under one mutex. The decoder fills and commits the slot after the last
 * committed one, and the presenter peeks and pops from the oldest.
 */
#include "preview/library/picture_queue.h"

Picture* PictureQueue::beginWrite() {
  std::unique_lock lock(mutex_);
  freed_.wait(lock, [this] { return aborted_ || count_ < kSlots; });
  if (aborted_) return nullptr;
  // With first_ 2 and count_ 2, the free slot is (2 + 2) % 3 = 1.
  return &slots_[(first_ + count_) % kSlots];
}

void PictureQueue::commitWrite() {
  {
    const std::scoped_lock lock(mutex_);
    ++count_;
  }
  presenter_.notify();
}

Picture* PictureQueue::peek(size_t index) {
  const std::scoped_lock lock(mutex_);
  return index < count_ ? &slots_[(first_ + index) % kSlots] : nullptr;
}

void PictureQueue::pop() {
  {
    const std::scoped_lock lock(mutex_);
    first_ = (first_ + 1) % kSlots;
    --count_;
  }
  freed_.notify_one();
}

void PictureQueue::abort() {
  {
    const std::scoped_lock lock(mutex_);
    aborted_ = true;
  }
  freed_.notify_all();
}
