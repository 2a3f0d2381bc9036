#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "preview/library/wakeup.h"

/// The newest picture for the panel, between the presenter and the thread that runs Play. A
/// picture posted before the last was taken replaces it. Buffers are swapped, never copied.
class FrameMailbox {
 public:
  explicit FrameMailbox(Wakeup& reader) : reader_(reader) {}

  /// Leaves `pixels` (width * height) for the reader; `pixels` receives a spare buffer.
  void post(std::vector<uint32_t>& pixels, int width, int height);
  /// Forgets a picture not yet taken.
  void clear();
  /// Swaps the waiting picture into `pixels` and gives its size; false when none waits.
  bool take(std::vector<uint32_t>& pixels, int& width, int& height);

 private:
  Wakeup& reader_;
  std::mutex mutex_;
  std::vector<uint32_t> pixels_;
  int width_ = 0;
  int height_ = 0;
  bool full_ = false;
};
