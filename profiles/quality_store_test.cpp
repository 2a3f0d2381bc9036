#include "profiles/quality_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "profiles/catalogue.h"
#include "tests/support/profile_fixture.h"
#include "tests/support/test_env.h"

namespace {

/// Lists as a selection of `number` leaves them before the picks are restored.
QualityBoxes filledFor(int number, std::string_view sizeLine = kFiveSizes) {
  QualityBoxes boxes;
  std::array<std::string, 5> rates;
  const std::string extension = profileExtension(*displayNameOf(number));
  const bool audioOnly = isAudioOnly(number);
  fillSizeList(boxes, number, extension, audioOnly ? "" : sizeLine);
  applyVideoRateList(boxes, rates, number, extension, audioOnly ? "*" : "100 200 300 400 500");
  return boxes;
}

std::array<int, 4> picksOf(const QualityBoxes& boxes) {
  return {boxes.cb_size.pick, boxes.cb_videobitrate.pick, boxes.cb_audiobitrate.pick,
          boxes.cb_channel.pick};
}

// Catches a wrong default per key (the size default comes from the profile's own entry) and a
// defaults-only store that differs from an empty file.
TEST(QualityStoreTest, DefaultsWhenNothingIsRemembered) {
  struct Case {
    int number;
    std::array<int, 4> picks;  // size, video, audio, channel
  };
  const Case cases[] = {
      {1, {0, 2, 2, 1}},   {2, {4, 2, 2, 1}},   {7, {1, 2, 2, 1}},  {55, {2, 2, 2, 1}},
      {104, {4, 2, 2, 1}}, {114, {0, 2, 2, 1}}, {17, {0, 5, 2, 1}}, {33, {0, 5, 2, 1}},
  };
  TempFolder folder;
  QualityStore empty(folder.file("pro test.ini"));
  QualityStore defaults = QualityStore::defaultsOnly();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    for (QualityStore* store : {&empty, &defaults}) {
      QualityBoxes boxes = filledFor(c.number);
      store->restorePicks(c.number, boxes);
      EXPECT_EQ(picksOf(boxes), c.picks);
    }
  }
}

// Catches audio-only profiles writing or reading the video keys, fillers and 0 writing a
// section, and sections named other than by the plain number.
TEST(QualityStoreTest, SavesOnlyTheKeysAProfileUses) {
  TempFolder folder;
  const std::string path = folder.file("pro test.ini");
  QualityStore store(path);
  QualityBoxes video = filledFor(104);
  video.cb_size.pick = 3;
  video.cb_videobitrate.pick = 5;
  video.cb_audiobitrate.pick = 0;
  video.cb_channel.pick = 0;
  ASSERT_TRUE(store.savePicks(104, video));
  QualityBoxes audio = filledFor(17);
  audio.cb_audiobitrate.pick = 4;
  audio.cb_channel.pick = 0;
  ASSERT_TRUE(store.savePicks(17, audio));
  for (int nothing : {0, 26, 124, -1, 132}) EXPECT_TRUE(store.savePicks(nothing, video));

  const IniFile file(path);
  EXPECT_EQ(file.readInteger("104", "size", -1), 3);
  EXPECT_EQ(file.readInteger("104", "video bitrate", -1), 5);
  EXPECT_EQ(file.readInteger("104", "audio bitrate", -1), 0);
  EXPECT_EQ(file.readInteger("104", "Channel", -1), 0);
  EXPECT_EQ(file.readInteger("17", "audio bitrate", -1), 4);
  EXPECT_EQ(file.readInteger("17", "Channel", -1), 0);
  EXPECT_EQ(file.readInteger("17", "size", -1), -1);
  EXPECT_EQ(file.readInteger("17", "video bitrate", -1), -1);
  for (const char* section : {"0", "26", "124", "-1", "132"}) {
    SCOPED_TRACE(section);
    EXPECT_EQ(file.readInteger(section, "size", -1), -1);
  }

  QualityBoxes restored = filledFor(104);
  store.restorePicks(104, restored);
  EXPECT_EQ(picksOf(restored), (std::array<int, 4>{3, 5, 0, 0}));
  QualityBoxes restoredAudio = filledFor(17);
  store.restorePicks(17, restoredAudio);
  EXPECT_EQ(picksOf(restoredAudio), (std::array<int, 4>{0, 5, 4, 0}))
      << "the video list keeps its \"No Video\" pick";
}

// Catches a remembered index past the rebuilt list leaving the list without a pick (or an
// invalid one), and a default that is itself outside the list.
TEST(QualityStoreTest, RememberedIndexOutsideTheListFallsBack) {
  struct Case {
    const char* name;
    std::string stored;
    std::string_view sizeLine;
    std::array<int, 4> picks;
  };
  const Case cases[] = {
      {"all in range",
       "size=1\nvideo bitrate=0\naudio bitrate=4\nChannel=0\n",
       kFiveSizes,
       {1, 0, 4, 0}},
      {"past the end",
       "size=9\nvideo bitrate=6\naudio bitrate=7\nChannel=2\n",
       kFiveSizes,
       {4, 2, 2, 1}},
      {"negative",
       "size=-1\nvideo bitrate=-2\naudio bitrate=-1\nChannel=-1\n",
       kFiveSizes,
       {4, 2, 2, 1}},
      {"not integers",
       "size=x\nvideo bitrate=2.5\naudio bitrate=\nChannel=one\n",
       kFiveSizes,
       {4, 2, 2, 1}},
      {"default outside a short list", "size=7\n", "320x240", {0, 2, 2, 1}},
      {"source entry of a two-size list", "size=2\n", "320x240 640x480", {2, 2, 2, 1}},
  };
  TempFolder folder;
  const std::string path = folder.file("pro test.ini");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(path, std::ios::trunc) << "[104]\n" << c.stored;
    QualityBoxes boxes = filledFor(104, c.sizeLine);
    QualityStore(path).restorePicks(104, boxes);
    EXPECT_EQ(picksOf(boxes), c.picks);
  }
}

// Catches a defaults-only store that writes the user's file after all.
TEST(QualityStoreTest, DefaultsOnlyStoreWritesNothing) {
  TempFolder config;
  QualityStore store = QualityStore::defaultsOnly();
  QualityBoxes boxes = filledFor(1);
  boxes.cb_videobitrate.pick = 4;
  EXPECT_TRUE(store.savePicks(1, boxes));
  EXPECT_TRUE(std::filesystem::is_empty(config.path()));
  EXPECT_TRUE(store.path().empty());
}

}  // namespace
