/*
 * Checks the profile table and its predicates: which numbers in 1..140 are fillers, sample entries
 * with their fields and classes, the class rules from 133 on, shared names, and how extensions are
 * cut.
 */
#include "profiles/catalogue.h"

#include <gtest/gtest.h>

#include <set>

TEST(Catalogue, HoldsTheHundredAndTwentyEightProfilesAndTwelveFillers) {
  // The twelve numbers in 1..140 without an entry; 140 − 12 gives the 128 profiles counted below.
  const std::set<int> fillers{26, 52, 67, 74, 82, 90, 98, 101, 109, 117, 124, 132};
  int profiles = 0;
  for (int number = kFirstProfileNumber; number <= kLastProfileNumber; ++number) {
    SCOPED_TRACE(number);
    EXPECT_EQ(isProfile(number), !fillers.contains(number));
    if (isProfile(number)) {
      ++profiles;
    } else {
      EXPECT_EQ(profileClassName(number), "filler");
    }
  }
  EXPECT_EQ(profiles, 128);
  // 0 and 141 lie outside the range, and 132 is the filler just before today's formats.
  EXPECT_FALSE(isProfile(0));
  EXPECT_FALSE(isProfile(132));
  EXPECT_FALSE(isProfile(141));
  EXPECT_EQ(profileClassName(141), "filler");
}

TEST(Catalogue, NamesExtensionsClassesAndDefaults) {
  struct Case {
    int number;
    const char* name;
    const char* extension;
    const char* className;
    int category;
    int defaultSize;
  } cases[] = {
      {1, "ASF-Advanced Streaming Format(*.asf)", ".asf", "format", 1, 0},
      {8, "3GPP-3rd Generation Partnership Project(*.3gp)", ".3gp", "format", 1, 2},
      {16, "AC3-Dolby Dingtal AC-3(*.ac3)", ".ac3", "audio-only", 2, -1},
      {27, "iPod(320\u00d7240)MPEG-4 Codec(*.mp4)", ".mp4", "device", 3, 0},
      {33, "iPod Audio Format(*.mp3)", ".mp3", "audio-only", 3, -1},
      {53, "PS3 Video(1080P)MPEG-4(*.MP4)", ".MP4", "device", 7, 0},
      {66, "Xbox360 MCE HD MPEG2 Video(*.mpeg)", ".mpeg", "device", 8, 2},
      {71, "BlackBerry AMR Audio(*.amr)", ".amr", "audio-only", 9, -1},
      {81, "WMV-Windows Media Video(*.wmv)", ".wmv", "device", 10, 0},
      {96, "HD MPEG2 Video(*.mpg)", ".mpg", "device", 12, 2},
      {100, "SWF - SWF Format(*.swf)", ".swf", "device", 13, 4},
      {113, "Super Video CD - MPEG2 PS Format(*.mpg)", ".mpg", "disc", 1, 0},
      {114, "DVD - MPEG2 PS Format(*.vob)", ".vob", "disc", 1, 0},
      {120, "MP4 - MPEG4 Video Excellent(*.mp4)", ".mp4", "mp4-preset", 1, 2},
      {123, "MP4 - H.264 Video Excellent(*.MP4)", ".MP4", "mp4-preset", 1, 2},
      {131, "MKV - WMV Movie(*.mkv)", ".mkv", "format", 1, 4},
      {133, "MP4 - H.265/HEVC Video(*.mp4)", ".mp4", "format", 14, 3},
      {135, "WebM - AV1 Video, Opus Audio(*.webm)", ".webm", "format", 14, 3},
      {137, "MP4 - H.264 Plays Everywhere(*.mp4)", ".mp4", "format", 14, 1},
      {138, "Opus Audio(*.opus)", ".opus", "audio-only", 14, -1},
      {140, "ALAC - Apple Lossless Audio(*.m4a)", ".m4a", "audio-only", 14, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    const ProfileEntry* entry = findProfile(c.number);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->displayName, c.name);
    EXPECT_EQ(profileExtension(entry->displayName), c.extension);
    EXPECT_EQ(profileClassName(c.number), c.className);
    EXPECT_EQ(entry->category, c.category);
    EXPECT_EQ(entry->defaultSizeIndex, c.defaultSize);
  }
}

// Catches a class predicate that stops at the old last number, or that counts the audio
// profiles of today's formats as video formats (they would get a video rate).
TEST(Catalogue, TodaysFormatsAreVideoFormatsOrAudioOnly) {
  for (int number = 133; number <= kLastProfileNumber; ++number) {
    SCOPED_TRACE(number);
    ASSERT_TRUE(isProfile(number));
    EXPECT_EQ(findProfile(number)->category, 14);
    // Comparing the two booleans with NE requires exactly one of them to hold for every number
    // from 133 on.
    EXPECT_NE(isFormatProfile(number), isAudioOnly(number));
    EXPECT_FALSE(isDeviceProfile(number));
    EXPECT_FALSE(isDiscProfile(number));
    EXPECT_FALSE(isMp4Preset(number));
  }
  EXPECT_FALSE(isFormatProfile(132));
  EXPECT_FALSE(isFormatProfile(141));
}

TEST(Catalogue, SharedNamesAreSeparateProfiles) {
  EXPECT_EQ(displayNameOf(7), displayNameOf(81));
  EXPECT_EQ(displayNameOf(95), displayNameOf(116));
  EXPECT_NE(findProfile(7), findProfile(81));
  EXPECT_FALSE(displayNameOf(26).has_value());
}

TEST(Catalogue, ExtensionOfMalformedNamesIsEmpty) {
  EXPECT_EQ(profileExtension("no star"), "");
  // A '*' as the last character leaves nothing to cut, so the result is empty.
  EXPECT_EQ(profileExtension("ends in star*"), "");
  EXPECT_EQ(profileExtension("(*.x)"), ".x");
}
