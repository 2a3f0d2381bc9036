/*
 * Table-driven tests of the quality lists: the line splitter, the per-profile rebuild of the size
 * and rate lists, the reversed storing of video rates, the selection summary, user picks and entry
 * removal. Each loop builds its lists anew for every case, and SCOPED_TRACE names the case that
 * fails. Profile numbers are looked up in the catalogue for their extension and class, so the
 * expectations depend on where each number sits there.
 */
#include "profiles/quality_lists.h"

#include <gtest/gtest.h>

#include "profiles/catalogue.h"
#include "profiles/quality_tables.h"

namespace {

using Items = std::vector<std::string>;

// Dereferences the display-name lookup without a check, so every profile number used below must
// have a display name in the catalogue.
std::string extensionOf(int number) {
  return profileExtension(*displayNameOf(number));
}

// Catches a splitter that skips doubled spaces instead of ending the list, keeps a one-character
// last item (so "*" would give a rate), drops one-character items before a space, or splits
// at tabs.
TEST(QualityListsTest, SplitListLine) {
  struct Case {
    const char* name;
    std::string_view line;
    Items expected;
  };
  // Traced through splitListLine: in "100 2" the rest "2" has no space and is too short, so it is
  // dropped, while in "1 200" the "1" ends at a space and is kept.
  const Case cases[] = {
      {"sizes with labels", "320x240(4:3) 640x480", {"320x240(4:3)", "640x480"}},
      {"five rates", "100 200 300 400 500", {"100", "200", "300", "400", "500"}},
      {"single item", "320x240", {"320x240"}},
      {"two characters", "ab", {"ab"}},
      {"star", "*", {}},
      {"one character", "a", {}},
      {"empty", "", {}},
      {"doubled space ends the list", "100 200  300", {"100", "200"}},
      {"leading space", " 100 200", {}},
      {"trailing space", "100 200 ", {"100", "200"}},
      {"short last item dropped", "100 2", {"100"}},
      {"short item before a space kept", "1 200", {"1", "200"}},
      {"tab is not a separator", "100\t200", {"100\t200"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(splitListLine(c.line), c.expected);
  }
}

// Catches a wrong class, bound or extension test in deciding the added size entries, and the
// missing "No Video" fallback.
TEST(QualityListsTest, FillSizeListAddsEntriesByProfile) {
  const std::string original(kOriginalSizeEntry);
  const std::string noVideo(kNoVideoEntry);
  struct Case {
    const char* name;
    int number;
    std::string_view line;
    Items expected;
    int pick;
  };
  // Numbers 1, 104 and 111 expect the source-size entry after two or more sizes, but 104 with one
  // size does not; 4, 91, 115, 123, 134 and 136 never get it; discs 112 and 114 get the two fixed
  // entries even from an empty line; and 17 and 139, with no usable size, get the picked no-video
  // entry.
  const Case cases[] = {
      {"avi, three sizes",
       104,
       "320x240 640x480 720x576",
       {"320x240", "640x480", "720x576", original},
       -1},
      {"asf, two sizes", 1, "320x240 640x480", {"320x240", "640x480", original}, -1},
      {"avi, one size", 104, "320x240", {"320x240"}, -1},
      {".mp4 format profile", 4, "320x240 640x480", {"320x240", "640x480"}, -1},
      {"above 111", 115, "320x240 640x480", {"320x240", "640x480"}, -1},
      {"111 still offers it", 111, "320x240 640x480", {"320x240", "640x480", original}, -1},
      {".MP4 above 111", 123, "320x240 640x480", {"320x240", "640x480"}, -1},
      {"device profile", 91, "320x240 640x480", {"320x240", "640x480"}, -1},
      {"disc profile", 114, "720x576 720x480", {"PAL", "NTSC"}, -1},
      {"disc profile with empty line", 112, "", {"PAL", "NTSC"}, -1},
      {"no size", 17, "", {noVideo}, 0},
      {"single character", 17, "-", {noVideo}, 0},
      {".mkv of today's formats",
       134,
       "1920x1080(1080P) 1280x720(720P)",
       {"1920x1080(1080P)", "1280x720(720P)"},
       -1},
      {".webm of today's formats", 136, "1280x720 640x360", {"1280x720", "640x360"}, -1},
      {"audio of today's formats", 139, "", {noVideo}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QualityBoxes boxes;
    // Stale entries with pick 2 prove that fillSizeList clears both the items and the pick before
    // rebuilding; the expected pick of -1 relies on this.
    boxes.cb_size = {{"stale", "entries", "here"}, 2};
    fillSizeList(boxes, c.number, extensionOf(c.number), c.line);
    EXPECT_EQ(boxes.cb_size.items, c.expected);
    EXPECT_EQ(boxes.cb_size.pick, c.pick);
  }
}

// Catches added entries that pile up across selections, a case-insensitive ".mp4" test, and
// wrong enabled states for disc, audio-only and ordinary profiles.
TEST(QualityListsTest, ApplyVideoRateListSettlesEntriesAndStates) {
  const std::string originalVideo(kOriginalVideoEntry);
  const std::string originalAudio(kOriginalAudioEntry);
  const std::string noVideo(kNoVideoEntry);
  struct Case {
    const char* name;
    int number;
    std::string_view sizeLine;
    std::string_view rateLine;
    std::optional<std::string> videoExtra;  // entry after the five fixed ones
    std::optional<std::string> audioExtra;
    std::array<bool, 4> enabled;  // size, video, audio, channel
  };
  // The enabled arrays read size, video, audio, channel: discs keep only size, profiles without
  // video keep audio and channel, and every other case enables all four.
  const Case cases[] = {
      {"avi format",
       104,
       "320x240 640x480",
       "100 200",
       originalVideo,
       originalAudio,
       {true, true, true, true}},
      {".MP4 is not .mp4",
       123,
       "320x240 640x480",
       "100",
       originalVideo,
       originalAudio,
       {true, true, true, true}},
      {".mp4 format", 5, "320x240 640x480", "100", {}, {}, {true, true, true, true}},
      {"disc", 114, "", "*", {}, {}, {true, false, false, false}},
      {"device", 27, "320x240", "100 200 300 400 500", {}, {}, {true, true, true, true}},
      {"audio only", 17, "", "*", noVideo, {}, {false, false, true, true}},
      {"star with two sizes", 27, "320x240 640x480", "*", {}, {}, {true, true, true, true}},
      {"webm of today's formats",
       135,
       "1280x720 640x360",
       "400 600",
       originalVideo,
       originalAudio,
       {true, true, true, true}},
      {".mp4 of today's formats", 133, "1280x720 640x360", "400", {}, {}, {true, true, true, true}},
      {"opus file", 138, "", "*", noVideo, {}, {false, false, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QualityBoxes boxes;
    std::array<std::string, 5> rates;
    // Leave every added entry behind first, as a previous selection would.
    fillSizeList(boxes, 17, extensionOf(17), "");
    applyVideoRateList(boxes, rates, 17, extensionOf(17), "*");
    fillSizeList(boxes, 104, extensionOf(104), "320x240 640x480");
    applyVideoRateList(boxes, rates, 104, extensionOf(104), "100");

    fillSizeList(boxes, c.number, extensionOf(c.number), c.sizeLine);
    applyVideoRateList(boxes, rates, c.number, extensionOf(c.number), c.rateLine);
    // The expected lists are the five fixed entries plus at most one extra, so any leftover or
    // duplicated entry fails the comparison.
    Items video(kQualityEntries.begin(), kQualityEntries.end());
    Items audio = video;
    if (c.videoExtra) video.push_back(*c.videoExtra);
    if (c.audioExtra) audio.push_back(*c.audioExtra);
    EXPECT_EQ(boxes.cb_videobitrate.items, video);
    EXPECT_EQ(boxes.cb_audiobitrate.items, audio);
    // The channel list is never rebuilt, so its two entries must survive every profile switch.
    EXPECT_EQ(boxes.cb_channel.items, (Items{"Mono", "Stereo"}));
    EXPECT_EQ(boxes.cb_size.enabled, c.enabled[0]);
    EXPECT_EQ(boxes.cb_videobitrate.enabled, c.enabled[1]);
    EXPECT_EQ(boxes.cb_audiobitrate.enabled, c.enabled[2]);
    EXPECT_EQ(boxes.cb_channel.enabled, c.enabled[3]);
  }
}

// Catches rates stored in file order instead of reversed, surplus values overwriting entries,
// and entries the line does not reach being cleared.
TEST(QualityListsTest, VideoRatesAreStoredHighestQualityFirst) {
  using Rates = std::array<std::string, 5>;
  struct Case {
    const char* name;
    std::string_view line;
    Rates expected;
  };
  // Sentinel values show which entries the line leaves untouched.
  const Rates previous{"p0", "p1", "p2", "p3", "p4"};
  const Case cases[] = {
      {"five values", "100 200 300 400 500", {"500", "400", "300", "200", "100"}},
      {"seven values use the first five",
       "100 200 300 400 500 600 700",
       {"500", "400", "300", "200", "100"}},
      {"three values keep the rest", "100 200 300", {"p0", "p1", "300", "200", "100"}},
      {"doubled space cuts the list", "100 200  300", {"p0", "p1", "p2", "200", "100"}},
      {"star with several sizes stores nothing", "*", previous},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QualityBoxes boxes;
    // Profile 27 with two sizes keeps "*" out of the no-video branch, so that line splits to
    // nothing and the sentinels stay.
    fillSizeList(boxes, 27, extensionOf(27), "320x240 640x480");
    Rates rates = previous;
    applyVideoRateList(boxes, rates, 27, extensionOf(27), c.line);
    // Compares the whole array, so an overwritten sentinel fails as clearly as a misplaced rate.
    EXPECT_EQ(rates, c.expected);
  }
}

// Catches "is source" flags taken from a position (the added entries sit at different
// positions per profile) instead of the picked entry's text.
TEST(QualityListsTest, SelectionOfReadsPickedTexts) {
  struct Case {
    const char* name;
    ChoiceList size;
    ChoiceList video;
    ChoiceList audio;
    QualitySelection expected;
  };
  // Builds the fixed quality list with one extra entry at index 5, the position where the source
  // entries normally sit.
  const auto withExtra = [](std::string_view extra, int pick) {
    ChoiceList list = fixedQualityList();
    list.items.emplace_back(extra);
    list.pick = pick;
    return list;
  };
  // The expected values follow the field order of QualitySelection: sizeEnabled, sizeText,
  // sizeIsSource, videoIndex, videoIsSource, audioIndex, audioIsSource, channelIndex. channelIndex
  // 1 comes from the default pick of cb_channel, and the third case puts the no-video entry at
  // index 5 to show that the flag follows the text, not the index.
  const Case cases[] = {
      {"source size and rates",
       {{"320x240", "640x480", std::string(kOriginalSizeEntry)}, 2},
       withExtra(kOriginalVideoEntry, 5),
       withExtra(kOriginalAudioEntry, 5),
       {true, std::string(kOriginalSizeEntry), true, 5, true, 5, true, 1}},
      {"labelled size, quality entries",
       {{"320x240(4:3)", "640x480"}, 0},
       withExtra(kOriginalVideoEntry, 3),
       withExtra(kOriginalAudioEntry, 0),
       {true, "320x240(4:3)", false, 3, false, 0, false, 1}},
      {"no video at the source position",
       {{std::string(kNoVideoEntry)}, 0, false},
       withExtra(kNoVideoEntry, 5),
       {fixedQualityList().items, 4},
       {false, std::string(kNoVideoEntry), false, 5, false, 4, false, 1}},
      {"nothing picked",
       {{"320x240"}, -1},
       fixedQualityList(),
       fixedQualityList(),
       {true, "", false, -1, false, -1, false, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QualityBoxes boxes;
    boxes.cb_size = c.size;
    boxes.cb_videobitrate = c.video;
    boxes.cb_audiobitrate = c.audio;
    const QualitySelection got = selectionOf(boxes);
    EXPECT_EQ(got.sizeEnabled, c.expected.sizeEnabled);
    EXPECT_EQ(got.sizeText, c.expected.sizeText);
    EXPECT_EQ(got.sizeIsSource, c.expected.sizeIsSource);
    EXPECT_EQ(got.videoIndex, c.expected.videoIndex);
    EXPECT_EQ(got.videoIsSource, c.expected.videoIsSource);
    EXPECT_EQ(got.audioIndex, c.expected.audioIndex);
    EXPECT_EQ(got.audioIsSource, c.expected.audioIsSource);
    EXPECT_EQ(got.channelIndex, c.expected.channelIndex);
  }
}

// Catches a channel change refreshing the estimates, a refresh on a disabled list or an
// invalid index, and a silent pick change by the user.
TEST(QualityListsTest, UserPicksRunTheChangeHandlers) {
  struct Case {
    const char* name;
    QualityList list;
    int index;
    bool disable;
    bool changes;
    int refreshes;
  };
  // Every case starts with size pick 0 and video and audio picks 2, so re-picking video 2 changes
  // nothing, audio index 5 is one past the five entries, and a channel pick changes the pick
  // without a refresh.
  const Case cases[] = {
      {"size", QualityList::size, 1, false, true, 1},
      {"video", QualityList::video, 4, false, true, 1},
      {"audio", QualityList::audio, 0, false, true, 1},
      {"channel", QualityList::channel, 0, false, true, 0},
      {"same entry again", QualityList::video, 2, false, false, 0},
      {"outside the list", QualityList::audio, 5, false, false, 0},
      {"negative", QualityList::size, -1, false, false, 0},
      {"disabled list", QualityList::video, 0, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QualityBoxes boxes;
    boxes.cb_size = {{"320x240", "640x480"}, 0};
    boxes.cb_videobitrate.pick = 2;
    boxes.cb_audiobitrate.pick = 2;
    int refreshes = 0;
    // Counts onQualityChange calls, which stand for the estimate refresh that the handlers
    // trigger.
    boxes.onQualityChange = [&refreshes] { ++refreshes; };
    ChoiceList& list = boxes.list(c.list);
    list.enabled = !c.disable;
    // The pick before the call is the expected pick whenever the call reports no change.
    const int before = list.pick;
    EXPECT_EQ(boxes.pickByUser(c.list, c.index), c.changes);
    EXPECT_EQ(list.pick, c.changes ? c.index : before);
    EXPECT_EQ(refreshes, c.refreshes);
  }
}

// Catches a removal that leaves the pick on a vanished entry or on the wrong neighbour.
TEST(QualityListsTest, RemovingEntriesKeepsThePickOnItsEntry) {
  struct Case {
    const char* name;
    int pickBefore;
    int pickAfter;
  };
  const Case cases[] = {
      {"picked before it", 0, 0}, {"picked the removed entry", 1, -1}, {"picked after it", 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChoiceList list{{"a", "gone", "b"}, c.pickBefore};
    list.remove("gone");
    EXPECT_EQ(list.items, (Items{"a", "b"}));
    EXPECT_EQ(list.pick, c.pickAfter);
  }
}

}  // namespace
