/*
 * Holds the fixed table of output profiles and answers questions about a profile number.
 * findProfile binary-searches the table, and displayNameOf and isProfile build on it. Most class
 * predicates are plain number ranges; the audio-only class comes from a separate list. Because the
 * ranges overlap, profileClassName tests them from most to least specific. profileExtension cuts
 * the extension out of a display name.
 */
#include "profiles/catalogue.h"

#include <algorithm>
#include <array>

namespace {

// Entries must stay in ascending number order, because findProfile binary-searches them. Missing
// numbers (26, 52, …) are fillers. The size 128 must equal the rows listed; with fewer rows the
// leftover elements would be zero-initialised and sit out of order at the end. Entries with equal
// names, such as 7 and 14, are still separate profiles. The last field is the default size index,
// -1 for audio-only.
constexpr std::array<ProfileEntry, 128> kProfiles{{
    {1, "ASF-Advanced Streaming Format(*.asf)", 1, 0},
    {2, "AVI-DivX Movie(*.avi)", 1, 4},
    {3, "AVI-XviD Movie(*.avi)", 1, 4},
    {4, "MP4-MPEG-4 Video(*.mp4)", 1, 2},
    {5, "MP4-MPEG-4 AVC Video(*.mp4)", 1, 4},
    {6, "RM-Real Video(*.rm)", 1, 4},
    {7, "WMV-Windows Media Video(*.wmv)", 1, 1},
    {8, "3GPP-3rd Generation Partnership Project(*.3gp)", 1, 2},
    {9, "3GPP2-3rd Generation Partnership Project2(*.3g2)", 1, 2},
    {10, "MOV-Quick Time(*.mov)", 1, 4},
    {11, "FLV - Flash Video Format(*.flv)", 1, 4},
    {12, "SWF - SWF Format(*.swf)", 1, 4},
    {13, "RM-Real Video(*.rm)", 1, 4},
    {14, "WMV-Windows Media Video(*.wmv)", 1, 1},
    {15, "AAC-Advanced Audio Coding(*.aac)", 2, -1},
    {16, "AC3-Dolby Dingtal AC-3(*.ac3)", 2, -1},
    {17, "MP3-MPEG Layer-3Audio(*.mp3)", 2, -1},
    {18, "OGG-Ogg Vorbis Audio(*.ogg)", 2, -1},
    {19, "RA-Real Auido(*.ra)", 2, -1},
    {20, "WAV-Waveform Auido(*.wav)", 2, -1},
    {21, "WMA-Windows Media Audio(*.wma)", 2, -1},
    {22, "AIFF-Audio Interchange File Format(*.aiff)", 2, -1},
    {23, "M4A-MPEG-4 Auido(*.m4a)", 2, -1},
    {24, "MP2-MPEG Layer-2 Audio(*.mp2)", 2, -1},
    {25, "SUN AU Format(*.au)", 2, -1},
    {27, "iPod(320×240)MPEG-4 Codec(*.mp4)", 3, 0},
    {28, "iPod(320×240)MPEG-4 AVC Codec(*.mp4)", 3, 0},
    {29, "iPod(480×320)MPEG-4 Codec(*.mp4)", 3, 0},
    {30, "iPod(480×320)MPEG-4 AVC Codec(*.mp4)", 3, 0},
    {31, "iPod(640×480)MPEG-4 Codec(*.mp4)", 3, 0},
    {32, "iPod(640×480)MPEG-4 AVC Codec(*.mp4)", 3, 0},
    {33, "iPod Audio Format(*.mp3)", 3, -1},
    {34, "iPhone(320×240)MPEG-4 Codec(*.mp4)", 4, 0},
    {35, "iPhone(320×240)MPEG-4 AVC Codec(*.mp4)", 4, 0},
    {36, "iPhone(480×320)MPEG-4 Codec(*.mp4)", 4, 0},
    {37, "iPhone(480×320)MPEG-4 AVC Codec(*.mp4)", 4, 0},
    {38, "iPhone(640×480)MPEG-4 Codec(*.mp4)", 4, 0},
    {39, "iPhone(640×480)MPEG-4 AVC Codec(*.mp4)", 4, 0},
    {40, "iPhone Audio Format(*.mp3)", 4, -1},
    {41, "GPhone(320×240)MPEG-4 Codec(*.mp4)", 5, 0},
    {42, "GPhone(320×240)H.264 Codec(*.mp4)", 5, 0},
    {43, "GPhone(640×480)MPEG-4 Codec(*.mp4)", 5, 0},
    {44, "GPhone(640×480)H.264 Codec(*.mp4)", 5, 0},
    {45, "GPhone Audio Format(*.mp3)", 5, -1},
    {46, "Apple TV MPEG-4 480P(640×480)(*.mp4)", 6, 0},
    {47, "Apple TV MPEG-4 720P(1280×720)(*.mp4)", 6, 0},
    {48, "Apple TV MPEG-4 (320×240)(*.mp4)", 6, 0},
    {49, "Apple TV h264 480P(640×480)(*.mp4)", 6, 0},
    {50, "Apple TV h264 720P(1280×720)(*.mp4)", 6, 0},
    {51, "Apple TV h264(320×240)(*.mp4)", 6, 0},
    {53, "PS3 Video(1080P)MPEG-4(*.MP4)", 7, 0},
    {54, "PS3 Video(720P)MPEG-4(*.MP4)", 7, 0},
    {55, "PS3 Video(480P)MPEG-4(*.MP4)", 7, 2},
    {56, "PSP-PSP MPEG-4 Video(*.mp4)", 7, 0},
    {57, "PSP AVC Video Format(*.mp4)", 7, 0},
    {58, "PSP Video(480P)MPEG-4(*.mp4)", 7, 2},
    {59, "PSP Audio Format(*.mp3)", 7, -1},
    {60, "Xbox360 WMV Movie(*.wmv)", 8, 0},
    {61, "Xbox360 WMV HDTV Video(*.wmv)", 8, 2},
    {62, "Xbox360 MPEG-4 AVC Video(*.mp4)", 8, 2},
    {63, "Xbox360 HD MPEG-4 AVC Video(*.mp4)", 8, 2},
    {64, "Xbox360 MPEG4 Video(*.mp4)", 8, 2},
    {65, "Xbox360 HD MPEG-4 Video(*.mp4)", 8, 2},
    {66, "Xbox360 MCE HD MPEG2 Video(*.mpeg)", 8, 2},
    {68, "3GPP-3rd Generation Partnership Project(*.3gp)", 9, 2},
    {69, "3GPP2-3rd Generation Partnership Project2(*.3g2)", 9, 1},
    {70, "BlackBerry 3GP Video(*.3gp)", 9, 0},
    {71, "BlackBerry AMR Audio(*.amr)", 9, -1},
    {72, "BlackBerry AVI Audio(*.avi)", 9, 0},
    {73, "BlackBerry MPEG-4 Video(*.mp4)", 9, 0},
    {75, "Dell Axim X51 Video(*.wmv)", 10, 0},
    {76, "General Pocket PC Video(*.wmv)", 10, 0},
    {77, "HP iPAQ hw6500 series Video(*.wmv)", 10, 1},
    {78, "HP iPAQ hx2000/rx3000/rx1900 series Video(*.wmv)", 10, 0},
    {79, "HP iPAQ hx4700 series Video(*.wmv)", 10, 0},
    {80, "WMA-Windows Media Audio(*.wma)", 10, -1},
    {81, "WMV-Windows Media Video(*.wmv)", 10, 0},
    {83, "Archos AV500/GMini402 Video(*.avi)", 11, 1},
    {84, "Archos AV700 Video(*.avi)", 11, 1},
    {85, "Creative Zen Vision Video(*.avi)", 11, 1},
    {86, "Zune MPEG-4 AVC Video Format(*.mp4)", 11, 0},
    {87, "Zune MPEG-4 Video(*.mp4)", 11, 0},
    {88, "Zune WMV-Windows Media Video(*.wmv)", 11, 0},
    {89, "iRiver PMP-100 Video(*.avi)", 11, 1},
    {91, "HD AVI Video(*.avi)", 12, 2},
    {92, "HD MPEG-4 Video(*.mp4)", 12, 2},
    {93, "HD MPEG-4 AVC Video(*.mp4)", 12, 2},
    {94, "HD MOV Video(*.mov)", 12, 2},
    {95, "HD MPEG-2 TS Video(*.ts)", 12, 2},
    {96, "HD MPEG2 Video(*.mpg)", 12, 2},
    {97, "HD WMV Video(*.wmv)", 12, 2},
    {99, "FLV - Flash Video Format(*.flv)", 13, 4},
    {100, "SWF - SWF Format(*.swf)", 13, 4},
    {102, "AVI - H264 Movie(*.avi)", 1, 4},
    {103, "AVI - DivX Movie(*.avi)", 1, 4},
    {104, "AVI - XviD Movie(*.avi)", 1, 4},
    {105, "AVI - MPEG-4 Movie(*.avi)", 1, 4},
    {106, "AVI - MSMPEG4 Movie(*.avi)", 1, 4},
    {107, "AVI - MPEG Movie(*.avi)", 1, 4},
    {108, "AVI - WMV Movie(*.avi)", 1, 4},
    {110, "MPEG-1 Movie(*.mpg)", 1, 2},
    {111, "MPEG-2 Movie(*.mpg)", 1, 2},
    {112, "Video CD - MPEG PS Format(*.mpg)", 1, 0},
    {113, "Super Video CD - MPEG2 PS Format(*.mpg)", 1, 0},
    {114, "DVD - MPEG2 PS Format(*.vob)", 1, 0},
    {115, "HD MPEG-2 Video(*.mpeg)", 1, 0},
    {116, "HD MPEG-2 TS Video(*.ts)", 1, 0},
    {118, "MP4 - MPEG4 Video Mini(*.mp4)", 1, 2},
    {119, "MP4 - MPEG4 Video Normal(*.mp4)", 1, 2},
    {120, "MP4 - MPEG4 Video Excellent(*.mp4)", 1, 2},
    {121, "MP4 - H.264 Video Mini(*.mp4)", 1, 2},
    {122, "MP4 - H.264 Video Normal(*.mp4)", 1, 2},
    {123, "MP4 - H.264 Video Excellent(*.MP4)", 1, 2},
    {125, "MKV - H264 Movie(*.mkv)", 1, 4},
    {126, "MKV - DivX Movie(*.mkv)", 1, 4},
    {127, "MKV - XviD Movie(*.mkv)", 1, 4},
    {128, "MKV - MPEG-4 Movie(*.mkv)", 1, 4},
    {129, "MKV - MSMPEG4 Movie(*.mkv)", 1, 4},
    {130, "MKV - MPEG Movie(*.mkv)", 1, 4},
    {131, "MKV - WMV Movie(*.mkv)", 1, 4},
    {133, "MP4 - H.265/HEVC Video(*.mp4)", 14, 3},
    {134, "MKV - AV1 Video, Opus Audio(*.mkv)", 14, 3},
    {135, "WebM - AV1 Video, Opus Audio(*.webm)", 14, 3},
    {136, "WebM - VP9 Video, Opus Audio(*.webm)", 14, 3},
    {137, "MP4 - H.264 Plays Everywhere(*.mp4)", 14, 1},
    {138, "Opus Audio(*.opus)", 14, -1},
    {139, "FLAC - Free Lossless Audio(*.flac)", 14, -1},
    {140, "ALAC - Apple Lossless Audio(*.m4a)", 14, -1},
}};

// Holds exactly the twenty entries whose default size index is -1. A new audio profile must be
// added here too; otherwise profileClassName would class it as format or device. The search is
// linear, so order does not matter.
constexpr std::array<int, 20> kAudioOnly{15, 16, 17, 18, 19, 20, 21, 22,  23,  24,
                                         25, 33, 40, 45, 59, 71, 80, 138, 139, 140};

/// The first number of the category of current formats, which follows the filler 132.
constexpr int kFirstModernProfile = 133;

}  // namespace

// The span views the static table, so it stays valid for the life of the program.
std::span<const ProfileEntry> allProfiles() {
  return kProfiles;
}

const ProfileEntry* findProfile(int number) {
  // The comparator makes lower_bound return the first entry whose number is not less than the one
  // wanted.
  const auto found =
      std::lower_bound(kProfiles.begin(), kProfiles.end(), number,
                       [](const ProfileEntry& entry, int wanted) { return entry.number < wanted; });
  // For a filler, lower_bound stops on the next larger entry (26 lands on 27), so the number is
  // compared again. Past 140 it returns end.
  if (found == kProfiles.end() || found->number != number) return nullptr;
  return &*found;
}

std::optional<std::string_view> displayNameOf(int number) {
  const ProfileEntry* entry = findProfile(number);
  if (entry == nullptr) return std::nullopt;
  return entry->displayName;
}

std::string profileExtension(std::string_view displayName) {
  const size_t star = displayName.find('*');
  // No '*', or a '*' as the last character, gives an empty result rather than a substring taken
  // past the end.
  if (star == std::string_view::npos || star + 1 >= displayName.size()) return {};
  // Keeps everything after the '*' but the final character, which is taken to be the closing
  // parenthesis. For "(*.mp4)", star = 1 and size = 7, so substr(2, 4) gives ".mp4".
  return std::string(displayName.substr(star + 1, displayName.size() - star - 2));
}

bool isProfile(int number) {
  return findProfile(number) != nullptr;
}

bool isFormatProfile(int number) {
  // From 133 on, the table decides, so fillers and numbers past 140 are excluded, and 138..140
  // drop out as audio-only. Below 133 only ranges are tested, without a table lookup.
  if (number >= kFirstModernProfile) return isProfile(number) && !isAudioOnly(number);
  return (number >= 1 && number <= 14) || (number >= 102 && number <= 131);
}

// A pure range, so it is also true for the audio-only numbers inside it. profileClassName
// therefore tests audio-only first.
bool isDeviceProfile(int number) {
  return number >= 15 && number <= 101;
}

bool isDiscProfile(int number) {
  return number >= 112 && number <= 114;
}

bool isMp4Preset(int number) {
  return number >= 118 && number <= 123;
}

bool isAudioOnly(int number) {
  return std::find(kAudioOnly.begin(), kAudioOnly.end(), number) != kAudioOnly.end();
}

std::string_view profileClassName(int number) {
  // Order matters. Fillers go first so that no range can class a missing number. Disc and MP4
  // presets lie inside the format range 102..131 and must be tested before it. Audio-only lies
  // inside the device range. So 113 gives "disc", 16 gives "audio-only", and 27 falls through to
  // "device".
  if (!isProfile(number)) return "filler";
  if (isDiscProfile(number)) return "disc";
  if (isMp4Preset(number)) return "mp4-preset";
  if (isAudioOnly(number)) return "audio-only";
  if (isFormatProfile(number)) return "format";
  return "device";
}
