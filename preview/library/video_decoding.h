#pragma once

#include <atomic>

#include "preview/library/decoder.h"
#include "preview/library/media_source.h"
#include "preview/library/panel_size.h"
#include "preview/library/picture_queue.h"
#include "preview/library/timeline.h"

/// What the video decoding thread works with.
struct VideoDecoding {
  Decoder* decoder = nullptr;
  PictureQueue* pictures = nullptr;
  const Timeline* timeline = nullptr;
  StreamTime time;
  double frameDuration = 0.04;
  AVRational sampleAspect{0, 1};
  PanelSizeSource panelSize;
  std::atomic<int>* endedSerial = nullptr;  ///< set to the serial whose pictures are all out
};

/// The video decoding thread: decodes frames, draws them at the panel's size and queues them
/// for the presenter. Of the frames before the timeline's start only the first, the key frame
/// the seek landed on, is queued, marked as such, so that a seek shows a picture at once; the
/// rest are dropped, so the seek then lands on its target. Returns when the queues are aborted.
void decodeVideo(const VideoDecoding& job);
