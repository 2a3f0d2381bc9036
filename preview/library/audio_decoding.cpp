#include "preview/library/audio_decoding.h"

#include <algorithm>
#include <cmath>

#include "preview/library/audio_resampler.h"

namespace {

/// How long the thread waits before looking at a full ring again: a fraction of a callback.
constexpr double kFullRingWait = 0.005;

/// Cuts the samples before `start` off `bytes`, which begin at `position`; returns where the
/// remaining samples begin.
double cutBefore(double start, double position, const AudioFormat& device,
                 std::vector<uint8_t>& bytes) {
  if (position >= start) return position;
  const auto samples = static_cast<size_t>(std::llround((start - position) * device.rate));
  const size_t cut = std::min(samples * device.bytesPerSample(), bytes.size());
  bytes.erase(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(cut));
  return position + static_cast<double>(cut) / device.bytesPerSecond();
}

/// The longest silence put before sound that starts after its timeline.
constexpr double kLongestLeadingSilence = 10.0;

/// Puts silence before `bytes`, which begin at `position`, so that they begin at `start`
/// instead: sound that starts later than the picture (or than a seek's target) must not drag
/// the clock ahead. Returns where the bytes now begin.
double fillFrom(double start, double position, const AudioFormat& device,
                std::vector<uint8_t>& bytes) {
  const double gap = std::min(position - start, kLongestLeadingSilence);
  const auto samples = static_cast<size_t>(std::llround(gap * device.rate));
  if (samples == 0 || gap <= 0) return position;
  bytes.insert(bytes.begin(), samples * device.bytesPerSample(), 0);
  return position - static_cast<double>(samples) / device.rate;
}

/// A free slot of the ring, waiting while it is full; null when stopped.
AudioChunk* freeSlot(const AudioDecoding& job) {
  for (;;) {
    if (AudioChunk* slot = job.ring->beginWrite()) return slot;
    if (job.stop->load()) return nullptr;
    job.wakeup->waitFor(kFullRingWait);
  }
}

}  // namespace

void decodeAudio(const AudioDecoding& job) {
  FrameHandle frame(av_frame_alloc());
  if (!frame) return;
  AudioResampler resampler(job.device);
  std::vector<uint8_t> bytes;
  int serial = -1;
  bool started = false;  // the timeline's first sound has gone to the ring
  double nextPosition = 0;
  for (;;) {
    const Decoder::Result result = job.decoder->next(frame.get());
    if (result == Decoder::Result::stopped) return;
    if (result == Decoder::Result::ended) {
      job.endedSerial->store(job.decoder->serial(), std::memory_order_release);
      continue;
    }
    const TimelineStart start = job.timeline->current();
    if (start.serial != job.decoder->serial()) {
      av_frame_unref(frame.get());
      continue;
    }
    if (serial != start.serial) {
      // A new timeline: nothing held back from before the seek may leak into it.
      serial = start.serial;
      started = false;
      resampler.reset();
      nextPosition = start.position;
    }
    const double position =
        frame->pts != AV_NOPTS_VALUE ? job.time.seconds(frame->pts) : nextPosition;
    nextPosition = position + static_cast<double>(frame->nb_samples) / frame->sample_rate;
    const bool converted = resampler.convert(frame.get(), bytes);
    av_frame_unref(frame.get());
    if (!converted) continue;
    double kept = cutBefore(start.position, position, job.device, bytes);
    if (bytes.empty()) continue;
    if (!started) kept = fillFrom(start.position, kept, job.device, bytes);
    started = true;
    AudioChunk* chunk = freeSlot(job);
    if (chunk == nullptr) return;
    chunk->position = kept;
    chunk->serial = serial;
    chunk->bytes.swap(bytes);
    job.ring->commitWrite();
  }
}
