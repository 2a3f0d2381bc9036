#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

/// One of the 128 output profiles built into the program. Numbers run from 1 to 140; the
/// twelve numbers without an entry are filler rows of the picker panels. Category 14, numbers
/// 133 and up, holds today's formats: H.265, AV1, VP9, a widely playable H.264, Opus, FLAC
/// and ALAC.
struct ProfileEntry {
  int number;
  std::string_view displayName;  ///< UTF-8; device names use U+00D7 between width and height
  int category;                  ///< 1..14, the picker category that holds the profile
  int defaultSizeIndex;          ///< cb_size item picked when nothing is remembered; -1 audio-only
};

inline constexpr int kFirstProfileNumber = 1;
inline constexpr int kLastProfileNumber = 140;

/// Every profile, in number order.
std::span<const ProfileEntry> allProfiles();

/// The profile with this number, or nothing for fillers and numbers outside 1..140.
const ProfileEntry* findProfile(int number);

/// Display name of a profile number, or nothing for a number without a name.
std::optional<std::string_view> displayNameOf(int number);

/// The extension carried by a display name: everything after its first '*' except the name's
/// last character, letter case kept ("...(*.MP4)" gives ".MP4"). Empty when there is no '*'.
std::string profileExtension(std::string_view displayName);

bool isProfile(int number);  ///< one of the 128 numbers with a display name
/// 1..14, 102..131 (disc profiles and MP4 presets too) and the video profiles from 133 on
bool isFormatProfile(int number);
bool isDeviceProfile(int number);  ///< 15..101 (audio-only profiles too)
bool isDiscProfile(int number);    ///< 112 Video CD, 113 Super Video CD, 114 DVD
bool isMp4Preset(int number);      ///< 118..123
bool isAudioOnly(int number);      ///< 15..25, 33, 40, 45, 59, 71, 80, 138..140

/// The most specific class word of a number: "filler", "disc", "mp4-preset", "audio-only",
/// "format" or "device".
std::string_view profileClassName(int number);
