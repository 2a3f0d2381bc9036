#include "preview/library/audio_output.h"

#include <algorithm>
#include <cstring>

namespace {

/// Ends this thread's use of SDL. SDL keeps per-thread data (its error text) for the threads
/// that call it, and frees it by itself only for threads it started; Play may run on a thread
/// that soon ends.
void leaveSdl() {
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_TLSCleanup();
}

/// Samples a callback asks for: a power of two lasting at most 12.5 ms. SDL waits for two
/// callbacks' worth of sound to drain when a device closes, and Stop must be quick.
Uint16 callbackSamples(int rate) {
  Uint16 samples = 64;
  while (samples < 4096 && samples * 2 <= rate / 80) samples *= 2;
  return samples;
}

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::open(int rate, int channels, AudioRing& ring,
                                               PlaybackClock& clock, const Timeline& timeline) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SDL_TLSCleanup();
    return nullptr;
  }
  // From here the output's destructor leaves SDL again.
  std::unique_ptr<AudioOutput> output(new AudioOutput(ring, clock, timeline));
  SDL_AudioSpec wanted{};
  wanted.freq = rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = static_cast<Uint8>(std::clamp(channels, 1, 2));
  wanted.samples = callbackSamples(rate);
  wanted.callback = &AudioOutput::callback;
  wanted.userdata = output.get();
  SDL_AudioSpec got{};
  output->device_ =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &got,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (output->device_ == 0) return nullptr;
  output->format_ = AudioFormat{got.freq, got.channels, static_cast<int>(got.size)};
  return output;
}

AudioOutput::~AudioOutput() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  leaveSdl();
}

void AudioOutput::setPaused(bool paused) {
  SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioOutput::callback(void* self, Uint8* stream, int length) {
  static_cast<AudioOutput*>(self)->fill(stream, length);
}

void AudioOutput::fill(Uint8* stream, int length) {
  const double now = monotonicSeconds();
  const int serial = timeline_.serial();
  const auto wanted = static_cast<size_t>(length);
  size_t written = 0;
  double reached = -1;
  while (written < wanted) {
    AudioChunk* chunk = ring_.front();
    if (chunk == nullptr) break;
    if (chunk->serial != serial || offset_ >= chunk->bytes.size()) {
      ring_.pop();
      offset_ = 0;
      continue;
    }
    if (playingSerial_ != serial) {
      playingSerial_ = serial;
      serialStart_ = chunk->position;
    }
    const size_t count = std::min(wanted - written, chunk->bytes.size() - offset_);
    std::memcpy(stream + written, chunk->bytes.data() + offset_, count);
    written += count;
    offset_ += count;
    reached = chunk->position + static_cast<double>(offset_) / format_.bytesPerSecond();
    if (offset_ == chunk->bytes.size()) {
      ring_.pop();
      offset_ = 0;
    }
  }
  std::memset(stream + written, 0, wanted - written);
  if (reached < 0) return;
  // What was just handed over is heard after the buffer playing now and this one: about two
  // buffers late. Until the new timeline's first sound is heard, the clock stays at its start,
  // and should the device stall, it stops at the end of the sound handed over.
  const double latency = 2.0 * format_.bufferBytes / format_.bytesPerSecond();
  clock_.set(std::max(serialStart_, reached - latency), now, serial, reached);
}
