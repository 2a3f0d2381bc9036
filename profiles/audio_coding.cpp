/*
 * Reads audio facts from text. `audioCodingOf` classifies the encoder named after the first "-c:a
 * " in a profile's arguments. `channelCountOf` reads a probed channel text as a known layout name
 * or as "N channels". `losslessKbitPerSecond` combines the channel count with a probed sample rate
 * into a 16-bit PCM bit rate.
 */
#include "profiles/audio_coding.h"

#include <array>

#include "model/text.h"

namespace {

constexpr std::string_view kAudioCodecOption = "-c:a ";
constexpr int64_t kLosslessBitsPerSample = 16;

struct NamedLayout {
  std::string_view name;
  int channels;
};

/// The layout names the encoder prints for the common channel counts.
constexpr std::array<NamedLayout, 10> kLayouts{{
    {"mono", 1},
    {"stereo", 2},
    {"2.1", 3},
    {"3.0", 3},
    {"quad", 4},
    {"4.0", 4},
    {"5.0", 5},
    {"5.1", 6},
    {"6.1", 7},
    {"7.1", 8},
}};

// Strips only spaces; tabs or other blanks stay and make the texts below fail to match.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

AudioCoding audioCodingOf(std::string_view encoderArgs) {
  const size_t option = encoderArgs.find(kAudioCodecOption);
  if (option == std::string_view::npos) return AudioCoding::rated;
  std::string_view encoder = encoderArgs.substr(option + kAudioCodecOption.size());
  // The encoder name runs to the next space or to the end, so "-c:a flac -b:a 0" gives "flac".
  encoder = encoder.substr(0, encoder.find(' '));
  if (encoder == "libopus") return AudioCoding::opus;
  if (encoder == "flac" || encoder == "alac") return AudioCoding::lossless;
  return AudioCoding::rated;
}

std::optional<int> channelCountOf(std::string_view channels) {
  const std::string_view text = trimmed(channels);
  for (const NamedLayout& layout : kLayouts) {
    // A layout may carry its variant in brackets: "5.1(side)".
    if (text == layout.name || text.starts_with(std::string(layout.name) + "(")) {
      return layout.channels;
    }
  }
  const size_t blank = text.find(' ');
  // Exactly one space must separate the number from "channels"; "4  channels" gives nothing.
  if (blank == std::string_view::npos || text.substr(blank + 1) != "channels") return {};
  const auto count = parseInt(text.substr(0, blank));
  if (!count || *count <= 0) return {};
  return *count;
}

std::optional<int64_t> losslessKbitPerSecond(std::string_view sampleRate,
                                             std::string_view channels) {
  std::string_view rate = trimmed(sampleRate);
  if (!rate.ends_with(" Hz")) return {};
  rate.remove_suffix(3);
  const auto hertz = parseInt(rate);
  const auto count = channelCountOf(channels);
  if (!hertz || *hertz <= 0 || !count) return {};
  // For example, " 44100 Hz" and " stereo" give 44100 × 2 × 16 / 1000 = 1411.2, truncated to 1411.
  return int64_t{*hertz} * *count * kLosslessBitsPerSample / 1000;
}
