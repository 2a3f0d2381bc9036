#pragma once

#include <atomic>

#include "preview/library/audio_format.h"
#include "preview/library/audio_ring.h"
#include "preview/library/decoder.h"
#include "preview/library/media_source.h"
#include "preview/library/timeline.h"
#include "preview/library/wakeup.h"

/// What the sound decoding thread works with.
struct AudioDecoding {
  Decoder* decoder = nullptr;
  AudioRing* ring = nullptr;
  const Timeline* timeline = nullptr;
  StreamTime time;
  AudioFormat device;
  std::atomic<int>* endedSerial = nullptr;  ///< set to the serial whose sound is all out
  const std::atomic<bool>* stop = nullptr;
  Wakeup* wakeup = nullptr;  ///< this thread's: stops
};

/// The sound decoding thread: decodes, converts to the device's format, cuts off what lies
/// before the timeline's start and hands the rest to the device through the ring, waiting
/// while the ring is full. Returns when stopped.
void decodeAudio(const AudioDecoding& job);
