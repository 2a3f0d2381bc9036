#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

#include "preview/library/av_handles.h"

/// A packet on its way to a decoder, with the timeline serial it was read under. A null packet
/// marks the end of the stream: the decoder then gives out the frames it still holds.
struct QueuedPacket {
  PacketHandle packet;
  int serial = 0;
};

/// The packets of one stream between the reader and its decoder. Safe from any thread.
class PacketQueue {
 public:
  explicit PacketQueue(AVRational timeBase) : timeBase_(timeBase) {}

  /// Queues the packet under the current serial.
  void put(PacketHandle packet);
  /// Queues the end-of-stream mark.
  void putEnd();
  /// Drops every queued packet; what comes afterwards carries `serial`.
  void flush(int serial);
  /// Wakes the decoder for good: take() answers nothing from now on.
  void abort();
  /// The next packet, waiting for one; nothing once aborted.
  std::optional<QueuedPacket> take();
  int serial() const;
  /// Enough is queued for smooth playback: the reader may rest.
  bool enough() const;
  int64_t bytes() const;

 private:
  void add(QueuedPacket item);

  const AVRational timeBase_;
  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<QueuedPacket> items_;
  int serial_ = 0;
  int64_t bytes_ = 0;
  int64_t duration_ = 0;  // in timeBase_
  bool aborted_ = false;
};
