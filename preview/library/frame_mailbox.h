#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "preview/library/wakeup.h"

/// The newest picture for the panel, with its time when it is a picture of the file, between
/// the presenter and the thread that runs Play. A picture posted before the last was taken
/// replaces it. Buffers are swapped, never copied.
class FrameMailbox {
 public:
  explicit FrameMailbox(Wakeup& reader) : reader_(reader) {}

  /// Leaves `pixels` (width * height), the picture at `position` seconds (none for a panel
  /// blacked out), for the reader; `pixels` receives a spare buffer.
  void post(std::vector<uint32_t>& pixels, int width, int height, std::optional<double> position);
  /// Forgets a picture not yet taken.
  void clear();
  /// Swaps the waiting picture into `pixels` and gives its size and time; false when none
  /// waits.
  bool take(std::vector<uint32_t>& pixels, int& width, int& height,
            std::optional<double>& position);

 private:
  Wakeup& reader_;
  std::mutex mutex_;
  std::vector<uint32_t> pixels_;
  int width_ = 0;
  int height_ = 0;
  std::optional<double> position_;
  bool full_ = false;
};
