#include "preview/library/video_decoding.h"

#include "preview/library/picture_scaler.h"

void decodeVideo(const VideoDecoding& job) {
  FrameHandle frame(av_frame_alloc());
  if (!frame) return;
  PictureScaler scaler;
  double lastPosition = 0;
  for (;;) {
    const Decoder::Result result = job.decoder->next(frame.get());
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
    // A frame counts as before the start when most of its time is.
    if (start.serial != job.decoder->serial() ||
        position + job.frameDuration / 2 < start.position) {
      av_frame_unref(frame.get());
      continue;
    }
    Picture* picture = job.pictures->beginWrite();
    if (picture == nullptr) return;
    picture->position = position;
    picture->serial = start.serial;
    const PanelSize panel = job.panelSize();
    if (panel.drawn()) {
      const AVRational aspect =
          frame->sample_aspect_ratio.num > 0 ? frame->sample_aspect_ratio : job.sampleAspect;
      scaler.draw(frame.get(), aspect, panel.width, panel.height, picture->pixels);
      picture->width = panel.width;
      picture->height = panel.height;
    } else {
      picture->pixels.clear();
      picture->width = 0;
      picture->height = 0;
    }
    job.pictures->commitWrite();
    av_frame_unref(frame.get());
  }
}
