#include "profiles/profile_selection.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "profiles/catalogue.h"
#include "profiles/quality_tables.h"
#include "tests/support/profile_fixture.h"
#include "tests/support/test_env.h"

namespace {

using Items = std::vector<std::string>;

Items fixedEntries() {
  return Items(kQualityEntries.begin(), kQualityEntries.end());
}

Items fixedEntriesAnd(std::string_view extra) {
  Items items = fixedEntries();
  items.emplace_back(extra);
  return items;
}

/// A main window's worth of selection state over a test profiles.pop, with the quality store
/// in a private folder.
class ProfileSelectionTest : public ::testing::Test {
 protected:
  void writeProfiles(const std::map<int, RecordLines>& overrides = {}) {
    writeLines(popPath(), profilesPopLines(overrides));
  }
  std::string popPath() const { return program_.file("profiles.pop"); }
  std::string programFolder() const { return program_.path().string() + "/"; }

  SelectionOutcome select(int number) {
    return selectProfile(number, {profile_, boxes_, store_}, programFolder(), hooks_);
  }

  TempFolder program_;
  TempFolder config_;
  CurrentProfile profile_;
  QualityBoxes boxes_;
  QualityStore store_{config_.file("videoconverter/pro videoconverter.ini")};
  SelectionHooks hooks_;
};

// Catches "No Video" entries or disabled states that are not applied, or added entries of the
// previous profile that survive the switch to an audio-only profile.
TEST_F(ProfileSelectionTest, AudioProfileAfterAviProfile) {
  writeProfiles();
  ASSERT_TRUE(select(104).done);
  ASSERT_TRUE(select(17).done);
  EXPECT_EQ(boxes_.cb_size.items, Items{std::string(kNoVideoEntry)});
  EXPECT_EQ(boxes_.cb_size.pick, 0);
  EXPECT_FALSE(boxes_.cb_size.enabled);
  EXPECT_EQ(boxes_.cb_videobitrate.items, fixedEntriesAnd(kNoVideoEntry));
  EXPECT_EQ(boxes_.cb_videobitrate.pick, 5);
  EXPECT_FALSE(boxes_.cb_videobitrate.enabled);
  EXPECT_EQ(boxes_.cb_audiobitrate.items, fixedEntries());
  EXPECT_TRUE(boxes_.cb_audiobitrate.enabled);
  EXPECT_TRUE(boxes_.cb_channel.enabled);
  EXPECT_EQ(profile_.videoRates[0], "*");
  EXPECT_EQ(profile_.encoderArgs, " -test-record 17");
  EXPECT_EQ(profile_.displayName, *displayNameOf(17));
  EXPECT_EQ(profile_.extension(), ".mp3");
}

// Catches an audio quality list left enabled for FLAC and ALAC, whose encoders take no bit
// rate, or left disabled when the next profile takes one again.
TEST_F(ProfileSelectionTest, LosslessAudioProfilesDisableTheAudioQualityList) {
  writeProfiles({{139, {"*", "*", " -vn -c:a flac"}}, {140, {"*", "*", " -vn -c:a alac"}}});
  for (int lossless : {139, 140}) {
    SCOPED_TRACE(lossless);
    ASSERT_TRUE(select(lossless).done);
    EXPECT_FALSE(boxes_.cb_audiobitrate.enabled);
    EXPECT_TRUE(boxes_.cb_channel.enabled);
    ASSERT_TRUE(select(17).done);
    EXPECT_TRUE(boxes_.cb_audiobitrate.enabled);
  }
}

// Catches disc profiles keeping their record's sizes, missing the PAL default or leaving the
// rate lists enabled.
TEST_F(ProfileSelectionTest, DiscProfileOffersTelevisionNorms) {
  writeProfiles({{114, {"720x576 720x480", "*", " -unused"}}});
  for (int number : {104, 17}) {
    SCOPED_TRACE(number);
    ASSERT_TRUE(select(number).done);
    ASSERT_TRUE(select(114).done);
    EXPECT_EQ(boxes_.cb_size.items, (Items{"PAL", "NTSC"}));
    EXPECT_EQ(boxes_.cb_size.pick, 0);
    EXPECT_TRUE(boxes_.cb_size.enabled);
    EXPECT_FALSE(boxes_.cb_videobitrate.enabled);
    EXPECT_FALSE(boxes_.cb_audiobitrate.enabled);
    EXPECT_FALSE(boxes_.cb_channel.enabled);
    EXPECT_EQ(boxes_.cb_videobitrate.items, fixedEntries());
    EXPECT_EQ(boxes_.cb_audiobitrate.items, fixedEntries());
  }
}

// Catches the source-value entries offered by the wrong profiles: ".avi" with three sizes,
// the ".mp4" profiles 4 and 5, and ".MP4" profile 123 above 111.
TEST_F(ProfileSelectionTest, SourceValueEntriesByProfile) {
  const std::string threeSizes = "320x240 640x480 720x576";
  writeProfiles({{104, {threeSizes, "100", ""}},
                 {4, {threeSizes, "100", ""}},
                 {5, {threeSizes, "100", ""}},
                 {123, {threeSizes, "100", ""}}});
  struct Case {
    int number;
    bool originalSize;
    bool originalRates;
  };
  const Case cases[] = {
      {104, true, true}, {4, false, false}, {5, false, false}, {123, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    ASSERT_TRUE(select(c.number).done);
    Items sizes{"320x240", "640x480", "720x576"};
    if (c.originalSize) sizes.emplace_back(kOriginalSizeEntry);
    EXPECT_EQ(boxes_.cb_size.items, sizes);
    EXPECT_EQ(boxes_.cb_videobitrate.items,
              c.originalRates ? fixedEntriesAnd(kOriginalVideoEntry) : fixedEntries());
    EXPECT_EQ(boxes_.cb_audiobitrate.items,
              c.originalRates ? fixedEntriesAnd(kOriginalAudioEntry) : fixedEntries());
  }
}

// Catches picks saved under the wrong number (the new one instead of the one being left), or
// not restored on return.
TEST_F(ProfileSelectionTest, PicksAreRememberedPerProfile) {
  writeProfiles();
  ASSERT_TRUE(select(1).done);
  ASSERT_TRUE(boxes_.pickByUser(QualityList::video, 3));
  ASSERT_TRUE(select(7).done);
  EXPECT_EQ(boxes_.cb_videobitrate.pickedText(), "Normal");
  ASSERT_TRUE(select(1).done);
  EXPECT_EQ(boxes_.cb_videobitrate.pickedText(), "Low Quality");
  EXPECT_TRUE(std::filesystem::exists(config_.path() / "videoconverter/pro videoconverter.ini"));
}

// Catches two profiles with one display name sharing a record or a section of the store.
TEST_F(ProfileSelectionTest, SameNameProfilesKeepTheirOwnRecordsAndPicks) {
  writeProfiles();
  ASSERT_TRUE(select(7).done);
  EXPECT_EQ(profile_.encoderArgs, " -test-record 7");
  ASSERT_TRUE(boxes_.pickByUser(QualityList::audio, 0));
  ASSERT_TRUE(select(81).done);
  EXPECT_EQ(profile_.encoderArgs, " -test-record 81");
  EXPECT_EQ(boxes_.cb_audiobitrate.pick, 2);
  ASSERT_TRUE(boxes_.pickByUser(QualityList::audio, 4));
  ASSERT_TRUE(select(7).done);
  EXPECT_EQ(boxes_.cb_audiobitrate.pick, 0);
  ASSERT_TRUE(select(81).done);
  EXPECT_EQ(boxes_.cb_audiobitrate.pick, 4);
}

// Catches the audio-only and upper-range profiles being left out of saving or restoring.
TEST_F(ProfileSelectionTest, PicksSurviveASwitchForEveryKindOfProfile) {
  writeProfiles();
  struct Case {
    int number;
    std::vector<std::pair<QualityList, int>> picks;
  };
  const Case cases[] = {
      {33, {{QualityList::audio, 0}, {QualityList::channel, 0}}},
      {40, {{QualityList::audio, 4}, {QualityList::channel, 0}}},
      {45, {{QualityList::audio, 1}}},
      {59, {{QualityList::audio, 3}, {QualityList::channel, 0}}},
      {108, {{QualityList::size, 1}, {QualityList::video, 5}, {QualityList::audio, 0}}},
      {131, {{QualityList::size, 3}, {QualityList::video, 0}, {QualityList::channel, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    ASSERT_TRUE(select(c.number).done);
    for (const auto& [list, index] : c.picks) ASSERT_TRUE(boxes_.pickByUser(list, index));
    const QualitySelection before = selectionOf(boxes_);
    ASSERT_TRUE(select(c.number == 1 ? 7 : 1).done);
    ASSERT_TRUE(select(c.number).done);
    const QualitySelection after = selectionOf(boxes_);
    EXPECT_EQ(after.sizeText, before.sizeText);
    EXPECT_EQ(after.videoIndex, before.videoIndex);
    EXPECT_EQ(after.audioIndex, before.audioIndex);
    EXPECT_EQ(after.channelIndex, before.channelIndex);
  }
}

// Catches rates stored lowest first: "Lower Quality" must read the first value.
TEST_F(ProfileSelectionTest, RateListOrderAndSurplus) {
  writeProfiles({{27, {"320x240", "100 200 300 400 500", ""}},
                 {28, {"320x240", "110 220 330 440 550 660 770", ""}}});
  ASSERT_TRUE(select(27).done);
  EXPECT_EQ(profile_.videoRates, (std::array<std::string, 5>{"500", "400", "300", "200", "100"}));
  ASSERT_TRUE(select(28).done);
  EXPECT_EQ(profile_.videoRates, (std::array<std::string, 5>{"550", "440", "330", "220", "110"}));
}

// Catches a remembered index from an older profiles.pop leaving the size list without a pick.
TEST_F(ProfileSelectionTest, RememberedSizeOutsideTheRebuiltList) {
  writeProfiles();
  ASSERT_TRUE(select(104).done);
  ASSERT_TRUE(boxes_.pickByUser(QualityList::size, 5));  // "The original width and height"
  ASSERT_TRUE(select(1).done);
  writeProfiles({{104, {"320x240 640x480", "100", ""}}});
  ASSERT_TRUE(select(104).done);
  EXPECT_EQ(boxes_.cb_size.items.size(), 3u);
  EXPECT_EQ(boxes_.cb_size.pick, 0) << "default 4 is outside too, so the first entry";
}

// Catches a failed read that still rebuilds the lists, changes the previous number or the
// encoder arguments, refreshes the estimates, or reports success.
TEST_F(ProfileSelectionTest, MissingProfilesPopStopsAfterSavingPicks) {
  writeProfiles();
  ASSERT_TRUE(select(104).done);
  ASSERT_TRUE(boxes_.pickByUser(QualityList::video, 0));
  const QualityBoxes listsBefore = boxes_;
  const CurrentProfile profileBefore = profile_;
  std::filesystem::remove(popPath());
  std::vector<std::string> shownTexts;
  int refreshes = 0;
  hooks_.showProfileText = [&shownTexts](const std::string& name) { shownTexts.push_back(name); };
  hooks_.refreshEstimates = [&refreshes] { ++refreshes; };

  const SelectionOutcome result = select(17);
  ASSERT_FALSE(result.done);
  const std::string error = problemText(result.done.error());
  EXPECT_NE(error.find("profiles.pop"), std::string::npos) << error;
  EXPECT_EQ(profile_.number, 17);
  EXPECT_EQ(profile_.displayName, *displayNameOf(17));
  EXPECT_EQ(shownTexts, Items{std::string(*displayNameOf(17))});
  EXPECT_EQ(profile_.previousNumber, 104);
  EXPECT_EQ(profile_.encoderArgs, profileBefore.encoderArgs);
  EXPECT_EQ(profile_.videoRates, profileBefore.videoRates);
  EXPECT_EQ(boxes_.cb_size.items, listsBefore.cb_size.items);
  EXPECT_EQ(boxes_.cb_videobitrate.items, listsBefore.cb_videobitrate.items);
  EXPECT_EQ(boxes_.cb_videobitrate.pick, 0);
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(IniFile(config_.file("videoconverter/pro videoconverter.ini"))
                .readInteger("104", "video bitrate", -1),
            0)
      << "the picks of the profile being left are saved before the read";
}

// Catches a record cut short by the end of the file wiping the lists or the arguments it
// did not reach.
TEST_F(ProfileSelectionTest, TruncatedFileHandsOnOnlyTheLinesThatExist) {
  struct Case {
    const char* name;
    size_t lines;  // lines kept of a file whose record 27 differs from 28's
    Items sizes;
    std::string topRate;
    std::string args;
  };
  // Record 28 is lines 109..112: title, sizes, rates, arguments.
  const Case cases[] = {
      {"whole record", 112, {"176x144"}, "999", " -test-record 28"},
      {"without arguments", 111, {"176x144"}, "999", " -test-record 27"},
      {"sizes only", 110, {"176x144"}, "500", " -test-record 27"},
      {"title only", 109, {"320x240"}, "500", " -test-record 27"},
      {"record missing", 100, {"320x240"}, "500", " -test-record 27"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profile_ = CurrentProfile();
    boxes_ = QualityBoxes();
    writeProfiles({{27, {"320x240", "100 200 300 400 500", " -test-record 27"}},
                   {28, {"176x144", "10 20 30 40 999", " -test-record 28"}}});
    ASSERT_TRUE(select(27).done);
    std::vector<std::string> lines =
        profilesPopLines({{27, {"320x240", "100 200 300 400 500", " -test-record 27"}},
                          {28, {"176x144", "10 20 30 40 999", " -test-record 28"}}});
    lines.resize(c.lines);
    writeLines(popPath(), lines);
    ASSERT_TRUE(select(28).done);
    EXPECT_EQ(boxes_.cb_size.items, c.sizes);
    EXPECT_EQ(profile_.videoRates[0], c.topRate);
    EXPECT_EQ(profile_.encoderArgs, c.args);
    EXPECT_EQ(profile_.previousNumber, 28);
  }
}

// Catches the start-up selection saving picks under number 0, and hooks that do not run in
// their place (the estimates last, after the lists are complete).
TEST_F(ProfileSelectionTest, StartupSelectionSavesNothingAndRunsHooksInOrder) {
  writeProfiles();
  std::vector<std::string> calls;
  hooks_.showCategoryIcon = [&]() -> std::expected<void, Problem> {
    calls.push_back("icon number " + std::to_string(profile_.number));
    return {};
  };
  hooks_.showProfileText = [&](const std::string& name) { calls.push_back("text " + name); };
  hooks_.refreshEstimates = [&] {
    calls.push_back("estimates, size pick " + std::to_string(boxes_.cb_size.pick));
  };
  const int number = startupProfileNumber(7, 102);
  ASSERT_TRUE(select(number).done);
  EXPECT_EQ(calls, (Items{"icon number 7", "text " + std::string(*displayNameOf(7)),
                          "estimates, size pick 1"}));
  EXPECT_EQ(profile_.previousNumber, 7);
  EXPECT_FALSE(std::filesystem::exists(config_.path() / "videoconverter"))
      << "nothing is written for the previous number 0";
}

// Catches a remembered start-up number that is a filler or out of range reaching the
// selection, which would leave a number without a name or record.
TEST(StartupProfileTest, FallsBackToTheEditionDefault) {
  struct Case {
    int remembered;
    int expected;
  };
  const Case cases[] = {{7, 7},    {131, 131}, {2, 2},     {26, 102},  {0, 102},
                        {-1, 102}, {132, 102}, {133, 133}, {140, 140}, {141, 102}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remembered);
    EXPECT_EQ(startupProfileNumber(c.remembered, 102), c.expected);
  }
}

// Catches a missing category icon cutting the selection short, which would leave the number
// of one profile with the lists and arguments of another.
TEST_F(ProfileSelectionTest, MissingIconIsReportedAndTheSelectionCompletes) {
  writeProfiles();
  hooks_.showCategoryIcon = []() -> std::expected<void, Problem> {
    return std::unexpected(Problem{"images/main/3.bmp", "cannot open file"});
  };
  const SelectionOutcome result = select(27);
  EXPECT_TRUE(result.done);
  ASSERT_EQ(result.warnings.size(), 1u);
  EXPECT_EQ(problemText(result.warnings[0]), "images/main/3.bmp: cannot open file");
  EXPECT_EQ(profile_.encoderArgs, " -test-record 27");
  EXPECT_EQ(profile_.previousNumber, 27);
}

// Catches a failed write of the quality store passing unnoticed.
TEST_F(ProfileSelectionTest, UnwritableStoreIsReported) {
  writeProfiles();
  TempFolder blocked;
  const std::string blocker = blocked.file("not-a-folder");
  writeLines(blocker, {"x"});
  store_ = QualityStore(blocker + "/pro videoconverter.ini");
  ASSERT_TRUE(select(1).done);
  const SelectionOutcome result = select(7);
  EXPECT_TRUE(result.done);
  ASSERT_EQ(result.warnings.size(), 1u);
  EXPECT_NE(problemText(result.warnings[0]).find("pro videoconverter.ini"), std::string::npos);
}

}  // namespace
