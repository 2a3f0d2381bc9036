#pragma once

#include <array>
#include <string_view>

/// The five fixed entries of the video and audio quality lists; the position is the quality
/// index used by every table below.
inline constexpr std::array<std::string_view, 5> kQualityEntries{
    "Higher Quality", "High Quality", "Normal", "Low Quality", "Lower Quality"};

inline constexpr std::array<int, 5> kAudioRateTable{320, 192, 128, 64, 32};        ///< kbit/s
inline constexpr std::array<double, 5> kAmrRateTable{12.2, 10.2, 7.4, 5.9, 4.75};  ///< kbit/s
/// AMR narrow-band modes in bit/s, as the encoder takes them.
inline constexpr std::array<int, 5> kAmrBitsPerSecond{12200, 10200, 7400, 5900, 4750};

/// kbit/s per line of frame height, by quality index.
inline constexpr std::array<double, 5> kVideoFactorTable{6.25, 4.16, 3.33, 2.13, 1.51};
inline constexpr std::array<double, 5> kMp4MiniFactorTable{3.33, 2.13, 1.51, 1.06, 0.8};
inline constexpr std::array<double, 5> kMp4NormalFactorTable{6.25, 4.16, 3.33, 2.13, 1.51};
inline constexpr std::array<double, 5> kMp4ExcellentFactorTable{10.41, 8.33, 6.25, 4.16, 3.33};

/// The factor table of a format profile: MP4 Mini for 118/121, Normal for 119/122, Excellent
/// for 120/123, the general video factor table for every other number.
inline constexpr const std::array<double, 5>& factorTableFor(int profileNumber) {
  switch (profileNumber) {
    case 118:
    case 121:
      return kMp4MiniFactorTable;
    case 119:
    case 122:
      return kMp4NormalFactorTable;
    case 120:
    case 123:
      return kMp4ExcellentFactorTable;
    default:
      return kVideoFactorTable;
  }
}

inline constexpr std::string_view kOriginalSizeEntry = "The original width and height";
/// The two "Quliay" entries are kept as spelled: see GLOSSARY.md.
inline constexpr std::string_view kOriginalVideoEntry = "The Original Video Quliay";
inline constexpr std::string_view kOriginalAudioEntry = "The Original Audio Quliay";
inline constexpr std::string_view kNoVideoEntry = "No Video";
