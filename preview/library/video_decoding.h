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

/// The video decoding thread: decodes frames, drops those before the timeline's start (so a
/// seek lands on its target, not on the key frame before it), draws the rest at the panel's
/// size and queues them for the presenter. Returns when the queues are aborted.
void decodeVideo(const VideoDecoding& job);
