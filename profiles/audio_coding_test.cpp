/*
 * Checks three audio helpers against tables of inputs and expected results. The first is the audio
 * coding chosen by an encoder argument line. The second is the channel count named by a probed
 * layout text. The third is the lossless rate in kbps, taken from a sample-rate text and a layout
 * text. Each case runs under SCOPED_TRACE, so a failure reports the input that caused it.
 */
#include "profiles/audio_coding.h"

#include <gtest/gtest.h>

namespace {

// Catches an encoder taken from the wrong option (the video codec, a later word) or a prefix
// match ("flac" inside another name).
TEST(AudioCoding, ReadsTheEncoderAfterTheAudioCodecOption) {
  struct Case {
    const char* args;
    AudioCoding coding;
  } cases[] = {
      {" -c:v libvpx-vp9 -row-mt 1 -c:a libopus -f webm", AudioCoding::opus},
      {" -vn -c:a libopus -f opus", AudioCoding::opus},
      {" -vn -c:a flac -f flac", AudioCoding::lossless},
      {" -vn -c:a alac -f ipod", AudioCoding::lossless},
      {" -vn -c:a alac", AudioCoding::lossless},
      {" -c:v libx264 -c:a aac -f mp4", AudioCoding::rated},
      {" -vn -c:a flac2 -f x", AudioCoding::rated},
      {" -c:v flac -c:a libmp3lame", AudioCoding::rated},
      {" -f asf", AudioCoding::rated},
      {"", AudioCoding::rated},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(audioCodingOf(c.args), c.coding);
  }
}

// A count is accepted only as a whole layout name or as a positive number followed by "channels".
// A bare number, zero, a non-number before "channels" or a longer word that starts with a layout
// name all give nothing.
TEST(AudioCoding, CountsTheChannelsOfAProbedLayout) {
  struct Case {
    const char* text;
    std::optional<int> channels;
  } cases[] = {
      {" mono", 1},
      {" stereo", 2},
      {" 5.1(side)", 6},
      {" 5.1", 6},
      {" 7.1", 8},
      {" quad", 4},
      {" 4 channels", 4},
      {" 16 channels", 16},
      {"", std::nullopt},
      {" 0 channels", std::nullopt},
      {" stereophonic", std::nullopt},
      {" x channels", std::nullopt},
      {" 2", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(channelCountOf(c.text), c.channels);
  }
}

// Expected rates are sample rate × channels × 16, divided by 1000 and rounded down: 44100 × 2 × 16
// = 1,411,200 bit/s gives 1411. The last case, 2147483647 × 16 × 16 = 549,755,813,632, is beyond
// 32 bits, so the result needs 64-bit arithmetic.
TEST(AudioCoding, LosslessRateIsSixteenBitsPerSampleAndChannel) {
  struct Case {
    const char* sample;
    const char* channels;
    std::optional<int64_t> kbps;
  } cases[] = {
      {" 44100 Hz", " stereo", 1411},
      {" 48000 Hz", " stereo", 1536},
      {" 48000 Hz", " mono", 768},
      {" 96000 Hz", " 7.1", 12288},
      {" 44100", " stereo", std::nullopt},
      {" Hz", " stereo", std::nullopt},
      {" 0 Hz", " stereo", std::nullopt},
      {" 44100 Hz", "", std::nullopt},
      {" 2147483647 Hz", " 16 channels", 549755813},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sample) + "," + c.channels);
    EXPECT_EQ(losslessKbitPerSecond(c.sample, c.channels), c.kbps);
  }
}

}  // namespace
