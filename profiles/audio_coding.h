#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// What a profile's audio encoder asks of the sample rate and the size estimate.
enum class AudioCoding {
  rated,     ///< takes the bit rate of the audio quality list and a rate that suits it
  opus,      ///< Opus: takes the bit rate, but only 48000 Hz among the rates the list gives
  lossless,  ///< FLAC, ALAC: keeps every sample at the source's rate; the bit rate is not used
};

/// The coding of the audio encoder named after "-c:a" in a profile's encoder arguments.
AudioCoding audioCodingOf(std::string_view encoderArgs);

/// The number of channels of a probed channel text (" mono", " stereo", " 5.1(side)",
/// " 4 channels"), or nothing when the text names no known layout.
std::optional<int> channelCountOf(std::string_view channels);

/// An approximate bit rate of lossless audio in kbit/s, from the probed sample-rate text
/// (" 44100 Hz") and channel text: the rate of 16-bit PCM, which the encoder's output of a
/// lossy source (decoded to 24 bits, then packed) comes near. Nothing when either text cannot
/// be read.
std::optional<int64_t> losslessKbitPerSecond(std::string_view sampleRate,
                                             std::string_view channels);
