#include "preview/library/audio_output.h"

#include <algorithm>
#include <cstring>

std::unique_ptr<AudioOutput> AudioOutput::open(int rate, int channels, AudioRing& ring,
                                               PlaybackClock& clock, const Timeline& timeline) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  std::unique_ptr<AudioOutput> output(new AudioOutput(ring, clock, timeline));
  SDL_AudioSpec wanted{};
  wanted.freq = rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = static_cast<Uint8>(std::clamp(channels, 1, 2));
  // About 23 ms a callback at 44.1 kHz: short enough for a quick start after a seek.
  wanted.samples = 1024;
  wanted.callback = &AudioOutput::callback;
  wanted.userdata = output.get();
  SDL_AudioSpec got{};
  output->device_ =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &got,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (output->device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  output->format_ = AudioFormat{got.freq, got.channels, static_cast<int>(got.size)};
  return output;
}

AudioOutput::~AudioOutput() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
  // buffers late. Until the new timeline's first sound is heard, the clock stays at its start.
  const double latency = 2.0 * format_.bufferBytes / format_.bytesPerSecond();
  clock_.set(std::max(serialStart_, reached - latency), now, serial);
}
