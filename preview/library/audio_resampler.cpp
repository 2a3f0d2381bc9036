/*
 * Converts decoded sound frames into the device's interleaved signed 16-bit format with
 * libswresample. convert asks prepare for a converter that matches the frame's sample format, rate
 * and channel layout, and prepare builds a new one only when one of these changes. convert then
 * converts into a buffer sized from the converter's own estimate. The converter may hold samples
 * back between frames, and reset drops it so that the next frame builds a fresh one.
 */
#include "preview/library/audio_resampler.h"

#include <algorithm>

AudioResampler::~AudioResampler() {
  av_channel_layout_uninit(&sourceLayout_);
}

bool AudioResampler::convert(const AVFrame* frame, std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (!prepare(frame)) return false;
  // swr_get_out_samples also counts samples held back from earlier calls, so the buffer fits
  // everything this call can give.
  const int room = swr_get_out_samples(resampler_.get(), frame->nb_samples);
  if (room < 0) return false;
  bytes.resize(static_cast<size_t>(room) * device_.bytesPerSample());
  uint8_t* target[] = {bytes.data()};
  const int converted =
      swr_convert(resampler_.get(), target, room, const_cast<const uint8_t**>(frame->extended_data),
                  frame->nb_samples);
  // Trims the buffer to the samples actually converted; when the conversion fails, the buffer is
  // left empty.
  bytes.resize(static_cast<size_t>(std::max(converted, 0)) * device_.bytesPerSample());
  return converted >= 0;
}

void AudioResampler::reset() {
  resampler_.reset();
}

bool AudioResampler::prepare(const AVFrame* frame) {
  AVChannelLayout layout{};
  // A stream that does not name its channels gets the usual layout for their number.
  if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
    av_channel_layout_default(&layout, frame->ch_layout.nb_channels);
  } else if (av_channel_layout_copy(&layout, &frame->ch_layout) < 0) {
    return false;
  }
  if (resampler_ && frame->format == sourceFormat_ && frame->sample_rate == sourceRate_ &&
      av_channel_layout_compare(&layout, &sourceLayout_) == 0) {
    av_channel_layout_uninit(&layout);
    return true;
  }
  av_channel_layout_uninit(&sourceLayout_);
  // The local layout's ownership moves to sourceLayout_ here, which is why it is not uninited on
  // this path.
  sourceLayout_ = layout;
  sourceFormat_ = frame->format;
  sourceRate_ = frame->sample_rate;
  AVChannelLayout deviceLayout{};
  av_channel_layout_default(&deviceLayout, device_.channels);
  SwrContext* made = nullptr;
  const int status =
      swr_alloc_set_opts2(&made, &deviceLayout, AV_SAMPLE_FMT_S16, device_.rate, &sourceLayout_,
                          static_cast<AVSampleFormat>(sourceFormat_), sourceRate_, 0, nullptr);
  av_channel_layout_uninit(&deviceLayout);
  resampler_.reset(made);
  if (status < 0 || swr_init(resampler_.get()) < 0) {
    resampler_.reset();
    return false;
  }
  return true;
}
