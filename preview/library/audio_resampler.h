#pragma once

#include <cstdint>
#include <vector>

#include "preview/library/audio_format.h"
#include "preview/library/av_handles.h"

/// Converts decoded sound frames, whatever their format, into the device's format.
class AudioResampler {
 public:
  explicit AudioResampler(const AudioFormat& device) : device_(device) {}
  ~AudioResampler();
  AudioResampler(const AudioResampler&) = delete;
  AudioResampler& operator=(const AudioResampler&) = delete;

  /// Replaces `bytes` with the frame's samples in the device format; false when the frame's
  /// format cannot be converted.
  bool convert(const AVFrame* frame, std::vector<uint8_t>& bytes);
  /// Forgets samples held back from earlier frames, as after a seek.
  void reset();

 private:
  /// Makes the converter for the frame's format unless the current one fits.
  bool prepare(const AVFrame* frame);

  const AudioFormat device_;
  ResamplerHandle resampler_;
  AVChannelLayout sourceLayout_{};
  int sourceFormat_ = AV_SAMPLE_FMT_NONE;
  int sourceRate_ = 0;
};
