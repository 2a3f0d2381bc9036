/*
 * Works as a one-slot mailbox under a mutex: post swaps the new picture in and wakes the reader,
 * and take swaps it out, so the two sides trade the same buffers back and forth.
 */
#include "preview/library/frame_mailbox.h"

void FrameMailbox::post(std::vector<uint32_t>& pixels, int width, int height,
                        std::optional<double> position) {
  {
    const std::scoped_lock lock(mutex_);
    pixels_.swap(pixels);
    width_ = width;
    height_ = height;
    position_ = position;
    full_ = true;
  }
  reader_.notify();
}

void FrameMailbox::clear() {
  const std::scoped_lock lock(mutex_);
  full_ = false;
}

bool FrameMailbox::take(std::vector<uint32_t>& pixels, int& width, int& height,
                        std::optional<double>& position) {
  const std::scoped_lock lock(mutex_);
  if (!full_) return false;
  pixels.swap(pixels_);
  width = width_;
  height = height_;
  position = position_;
  full_ = false;
  return true;
}
