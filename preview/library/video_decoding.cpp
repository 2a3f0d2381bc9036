#include "preview/library/video_decoding.h"

#include "preview/library/picture_scaler.h"

namespace {

/// Shown at a third of its size or less, a picture's block edges fall inside single pixels of
/// the panel, so the codec's deblocking filter, a good part of its work, changes nothing seen.
constexpr int kShrinkHidingBlocks = 3;

bool blocksHidden(const AVFrame& frame, const std::optional<PanelRect>& shown) {
  return !shown || (shown->width * kShrinkHidingBlocks <= frame.width &&
                    shown->height * kShrinkHidingBlocks <= frame.height);
}

}  // namespace

void decodeVideo(const VideoDecoding& job) {
  FrameHandle frame(av_frame_alloc());
  if (!frame) return;
  PictureScaler scaler;
  double lastPosition = 0;
  int seenSerial = -1;  // the serial of the frame before
  bool deblock = true;
  const Decoder::PacketHook chooseWork = [&](AVCodecContext& codec, const AVPacket& packet) {
    // Before a seek's target only the frames that others refer to need decoding.
    const bool beforeStart =
        packet.pts != AV_NOPTS_VALUE &&
        job.time.seconds(packet.pts) + job.frameDuration / 2 < job.timeline->current().position;
    codec.skip_frame = beforeStart ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
    codec.skip_loop_filter = deblock ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
  };
  for (;;) {
    const Decoder::Result result = job.decoder->next(frame.get(), chooseWork);
    if (result == Decoder::Result::stopped) return;
    if (result == Decoder::Result::ended) {
      job.endedSerial->store(job.decoder->serial(), std::memory_order_release);
      continue;
    }
    const TimelineStart start = job.timeline->current();
    const int64_t timestamp = frame->best_effort_timestamp;
    const double position = timestamp != AV_NOPTS_VALUE ? job.time.seconds(timestamp)
                                                        : lastPosition + job.frameDuration;
    lastPosition = position;
    // The decoder's first frame of a timeline is the key frame its seek landed on.
    const bool first = job.decoder->serial() != seenSerial;
    seenSerial = job.decoder->serial();
    // A frame counts as before the start when most of its time is.
    const bool beforeStart = position + job.frameDuration / 2 < start.position;
    if (start.serial != job.decoder->serial() || (beforeStart && !first)) {
      av_frame_unref(frame.get());
      continue;
    }
    Picture* picture = job.pictures->beginWrite();
    if (picture == nullptr) return;
    picture->position = position;
    picture->serial = start.serial;
    picture->keyBeforeStart = beforeStart;
    const PanelSize panel = job.panelSize();
    std::optional<PanelRect> shown;
    if (panel.drawn()) {
      const AVRational aspect =
          frame->sample_aspect_ratio.num > 0 ? frame->sample_aspect_ratio : job.sampleAspect;
      shown = scaler.draw(frame.get(), aspect, panel.width, panel.height, picture->pixels);
      picture->width = panel.width;
      picture->height = panel.height;
    } else {
      picture->pixels.clear();
      picture->width = 0;
      picture->height = 0;
    }
    deblock = !blocksHidden(*frame, shown);
    job.pictures->commitWrite();
    av_frame_unref(frame.get());
  }
}
