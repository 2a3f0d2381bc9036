#pragma once

#include <functional>

#include "preview/library/av_handles.h"
#include "preview/library/packet_queue.h"

/// Turns the packets of one queue into frames, following the queue's serial: packets from
/// before a flush are skipped and the codec forgets what it held.
class Decoder {
 public:
  enum class Result {
    frame,    ///< a frame was received; serial() tells its timeline
    ended,    ///< the stream's end was reached on the current serial
    stopped,  ///< the queue was aborted
  };

  /// Called before each packet goes to the codec, to set how much of it to decode.
  using PacketHook = std::function<void(AVCodecContext& codec, const AVPacket& packet)>;

  Decoder(AVCodecContext* codec, PacketQueue& packets) : codec_(codec), packets_(packets) {}

  /// Decodes until `frame` holds the next frame, waiting for packets as needed.
  Result next(AVFrame* frame, const PacketHook& beforeSending = {});
  int serial() const { return serial_; }

 private:
  AVCodecContext* codec_;
  PacketQueue& packets_;
  int serial_ = -1;
};
