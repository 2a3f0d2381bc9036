#include "preview/library/decoder.h"

Decoder::Result Decoder::next(AVFrame* frame, const PacketHook& beforeSending) {
  for (;;) {
    if (serial_ == packets_.serial()) {
      const int received = avcodec_receive_frame(codec_, frame);
      if (received >= 0) return Result::frame;
      if (received == AVERROR_EOF) {
        // Ready for the packets of a later seek.
        avcodec_flush_buffers(codec_);
        return Result::ended;
      }
      // Anything else (wants more input, or a damaged frame): feed the next packet.
    }
    std::optional<QueuedPacket> item = packets_.take();
    if (!item) return Result::stopped;
    if (item->serial != serial_) {
      avcodec_flush_buffers(codec_);
      serial_ = item->serial;
    }
    if (item->serial != packets_.serial()) continue;
    if (item->packet && beforeSending) beforeSending(*codec_, *item->packet);
    // A damaged packet is skipped; the codec reports what it could not use on receive.
    avcodec_send_packet(codec_, item->packet.get());
  }
}
