#include "shell/edition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using Kind = PickerEdition::Kind;

PickerEdition alone(std::string_view panel, bool flattened) {
  return PickerEdition{Kind::SinglePanel, panel, flattened};
}
const PickerEdition kFull{};
const PickerEdition kClosed{Kind::Closed, {}, false};

// Every name the program may run under, with what its words decide: the default profile tests
// "avi" first and "ipod" late, the picker "ipod" first and "avi" late.
TEST(Edition, TheFirstWordOfTheNameDecidesEachInItsOwnOrder) {
  struct Case {
    const char* executable;
    int profile;
    PickerEdition picker;
    bool brand;
  } cases[] = {
      {"videoconverter", 1, kFull, false},
      {"ipod-converter", 27, alone("pl_ipod", true), false},
      {"avi-ipod-converter", 102, alone("pl_ipod", true), false},  // both orders at once
      {"psp-converter", 53, alone("pl_psp", true), false},
      {"PSP-Converter", 53, alone("pl_psp", true), false},
      {"iphone-converter", 36, alone("pl_iphone", true), false},
      {"iphone", 36, alone("pl_iphone", true), false},
      {"3gp-converter", 69, alone("pl_phone", true), false},
      {"3gp-mkv", 69, alone("pl_phone", true), false},
      {"gphone-converter", 41, alone("pl_gphone", true), false},
      {"gphone", 41, alone("pl_gphone", true), false},
      {"mp3-converter", 17, alone("pl_audio1", true), false},
      {"audio-converter", 17, alone("pl_audio1", true), false},
      {"AudioConverter", 17, alone("pl_audio1", true), false},
      {"avi-converter", 102, alone("pl_avi", false), false},
      {"mp4-avi", 102, alone("pl_avi", false), false},  // "avi" before "mp4" in both
      {"mpeg-converter", 110, alone("pl_mpeg", false), false},
      {"mpeg2mkv", 110, alone("pl_mpeg", false), false},
      {"mp4-converter", 118, alone("pl_mp4", false), false},
      {"mkv-converter", 125, alone("pl_mkv", false), false},
      {"wmv-converter", 7, kClosed, false},
      {"WMV Converter", 7, kClosed, false},
      {"format-converter", 6, kClosed, false},  // "rm" inside "format"
      {"Format Factory", 6, kClosed, false},
      {"flv-converter", 11, kClosed, false},
      {"flvtool", 11, kClosed, false},
      {"Mirel-ipod.EXE", 27, alone("pl_ipod", true), true},
      {"MIRELconverter", 1, kFull, true},
      {"mire-l", 1, kFull, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.executable);
    const Edition edition = editionFor(c.executable);
    EXPECT_EQ(edition.defaultProfile, c.profile);
    EXPECT_EQ(edition.picker, c.picker);
    EXPECT_EQ(edition.brand, c.brand);
  }
}

TEST(Edition, TheTitleImageIsNamedAfterTheProgram) {
  struct Case {
    const char* executable;
    const char* image;
  } cases[] = {
      {"videoconverter", "images/main/videoconverter.bmp"},
      {"ipod-converter", "images/main/ipod-converter.bmp"},
      {"Mirel-ipod.EXE", "images/main/Mirel-ipod.bmp"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(editionFor(c.executable).titleImage, c.image) << c.executable;
  }
}

// Each word has one place in the picker's order and a profile.
TEST(Edition, EveryWordHasItsPlaceInBothOrders) {
  std::set<int> ranks;
  for (const EditionWord& word : editionWords()) {
    EXPECT_TRUE(ranks.insert(word.pickerRank).second) << word.word;
    EXPECT_GT(word.defaultProfile, 0) << word.word;
  }
  EXPECT_EQ(ranks.size(), editionWords().size());
  EXPECT_EQ(*ranks.begin(), 0);
  EXPECT_EQ(*ranks.rbegin(), int(editionWords().size()) - 1);
}

}  // namespace

// The companions started at close are the editions: each edition word ships as a program, and
// no program is named twice.
TEST(Edition, EveryEditionWordShipsAsACompanionProgram) {
  const std::span<const std::string_view> programs = editionPrograms();
  EXPECT_EQ(std::set<std::string_view>(programs.begin(), programs.end()).size(), programs.size());
  for (const EditionWord& word : editionWords()) {
    SCOPED_TRACE(word.word);
    EXPECT_TRUE(std::ranges::any_of(programs, [&](std::string_view program) {
      return program.find(word.word) != std::string_view::npos;
    }));
  }
}
