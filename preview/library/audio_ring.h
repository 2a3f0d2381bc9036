#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

/// Sound ready for the device: samples in the device's format and where they start.
struct AudioChunk {
  double position = 0;  ///< seconds from the start of the file of the first sample
  int serial = 0;       ///< the timeline serial the sound belongs to
  std::vector<uint8_t> bytes;
};

/// A lock-free ring of sound chunks between one writer (the sound decoder) and one reader (the
/// device's callback, which must never wait). The writer fills a free slot and commits it; the
/// reader looks at the oldest and pops it when used up. Buffers stay with their slots, so after
/// the first round nothing is allocated.
class AudioRing {
 public:
  static constexpr size_t kSlots = 32;

  /// Writer: a free slot to fill, or null when the ring is full.
  AudioChunk* beginWrite();
  /// Writer: hands the slot from beginWrite to the reader.
  void commitWrite();
  /// Reader: the oldest chunk, or null when the ring is empty.
  AudioChunk* front();
  /// Reader: frees the oldest chunk's slot.
  void pop();
  /// Either side: no chunk waits.
  bool empty() const;

 private:
  std::array<AudioChunk, kSlots> slots_;
  std::atomic<size_t> written_{0};  // chunks committed, ever
  std::atomic<size_t> read_{0};     // chunks popped, ever
};
