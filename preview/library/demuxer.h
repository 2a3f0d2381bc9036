#pragma once

#include <atomic>
#include <cstdint>

#include "preview/library/av_handles.h"
#include "preview/library/packet_queue.h"
#include "preview/library/timeline.h"
#include "preview/library/wakeup.h"

/// What the reading thread works with.
struct Demuxing {
  AVFormatContext* format = nullptr;
  int64_t fileStart = 0;
  int videoStream = -1;
  PacketQueue* video = nullptr;  ///< null without picture
  int audioStream = -1;
  PacketQueue* audio = nullptr;  ///< null without sound
  Timeline* timeline = nullptr;
  const std::atomic<bool>* stop = nullptr;
  Wakeup* wakeup = nullptr;     ///< this thread's: seeks and stops
  Wakeup* presenter = nullptr;  ///< told when a seek has started a new timeline
};

/// The reading thread: reads packets into the decoders' queues until told to stop, rests while
/// they hold enough, carries out seeks (flushing the queues) and, at the end of the file, marks
/// the end in each queue and waits for a seek or the stop.
void demux(const Demuxing& job);
