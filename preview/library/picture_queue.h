#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "preview/library/wakeup.h"

/// A decoded picture, already drawn at the panel's size (or without pixels when nothing is
/// drawn), with its place on the timeline.
struct Picture {
  double position = 0;  ///< seconds from the start of the file
  int serial = 0;
  /// The key picture a seek landed on, before its timeline's start: shown at once while the
  /// picture at the start is decoded from it.
  bool keyBeforeStart = false;
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  ///< 0xffRRGGBB, width * height, or empty
};

/// The few pictures between the video decoder and the presenter: a ring of slots whose buffers
/// are reused. The decoder waits for a free slot; the presenter is woken when one is filled.
class PictureQueue {
 public:
  static constexpr size_t kSlots = 3;

  explicit PictureQueue(Wakeup& presenter) : presenter_(presenter) {}

  /// Decoder: a free slot to fill, waiting for one; null once aborted.
  Picture* beginWrite();
  /// Decoder: hands the slot from beginWrite to the presenter.
  void commitWrite();
  /// Presenter: the picture `index` places after the oldest, or null.
  Picture* peek(size_t index);
  /// Presenter: frees the oldest picture's slot.
  void pop();
  /// Wakes the decoder for good: beginWrite() answers null from now on.
  void abort();

 private:
  Wakeup& presenter_;
  std::array<Picture, kSlots> slots_;
  std::mutex mutex_;
  std::condition_variable freed_;
  size_t first_ = 0;
  size_t count_ = 0;
  bool aborted_ = false;
};
