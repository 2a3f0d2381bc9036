#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <memory>

#include "preview/library/audio_format.h"
#include "preview/library/audio_ring.h"
#include "preview/library/playback_clock.h"
#include "preview/library/timeline.h"

/// The sound device. Its callback, on the device's own thread, takes chunks of the current
/// timeline from the ring without ever waiting, plays silence when none is there, and sets
/// the sound clock to the position being heard.
class AudioOutput {
 public:
  /// Opens the default device for about `rate` and `channels`, halted; null when there is
  /// no device to play on.
  static std::unique_ptr<AudioOutput> open(int rate, int channels, AudioRing& ring,
                                           PlaybackClock& clock, const Timeline& timeline);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  const AudioFormat& format() const { return format_; }
  void setPaused(bool paused);

 private:
  AudioOutput(AudioRing& ring, PlaybackClock& clock, const Timeline& timeline)
      : ring_(ring), clock_(clock), timeline_(timeline) {}
  static void callback(void* self, Uint8* stream, int length);
  void fill(Uint8* stream, int length);

  AudioRing& ring_;
  PlaybackClock& clock_;
  const Timeline& timeline_;
  AudioFormat format_;
  SDL_AudioDeviceID device_ = 0;
  // Only the callback uses these.
  size_t offset_ = 0;       // bytes of the oldest chunk already played
  int playingSerial_ = -1;  // the timeline of the sound last played
  double serialStart_ = 0;  // where that timeline's sound began
};
