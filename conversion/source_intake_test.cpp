/*
 * Checks that titleOf handles dotted names, a missing extension, a dotted folder and shell
 * characters. Checks intakeFromProbe's rate derivation case by case and its refusal of totals that
 * are not whole integers. Also checks that the probe's texts are copied as they stand, leading
 * spaces included.
 */
#include "conversion/source_intake.h"

#include <gtest/gtest.h>

// The case "/a.b/clip" shows that a dot in the folder is never taken for an extension.
TEST(SourceIntake, TitleDropsFolderAndLastExtension) {
  struct Case {
    const char* path;
    const char* title;
  } cases[] = {{"/media/clip.avi", "clip"}, {"/media/my.video.mp4", "my.video"},
               {"/media/noext", "noext"},   {"relative name.mkv", "relative name"},
               {"/a.b/clip", "clip"},       {"/media/-dash $x.avi", "-dash $x"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(titleOf(c.path), c.title);
  }
}

TEST(SourceIntake, DerivesMissingRatesInOrder) {
  // For "no audio rate", 1500 - 1400 gives 100. For "audio larger than total", 100 - 128 = -28
  // falls back to 768. For "video not a number", "N/A" is kept and then also falls back to 768.
  struct Case {
    const char* name;
    const char* total;
    const char* video;
    const char* audio;
    const char* videobit;
    const char* audiobit;
  } cases[] = {
      {"both present", "1328", "1200", "128", "1200", "128"},
      {"no video rate", "1500", "", "128", "1372", "128"},
      {"no audio rate", "1500", "1400", "", "1400", "100"},
      {"neither: audio is total less total, then 128", "900", "", "", "900", "128"},
      {"audio rate 0", "900", "800", "0", "800", "128"},
      {"video not a number", "900", "N/A", "128", "768", "128"},
      {"audio larger than total", "100", "", "128", "768", "128"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeResult probe;
    probe.totalRate = c.total;
    probe.videoRate = c.video;
    probe.audioRate = c.audio;
    const auto row = intakeFromProbe("/m/a.avi", probe);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->info.videobit, c.videobit);
    EXPECT_EQ(row->info.audiobit, c.audiobit);
  }
}

TEST(SourceIntake, RefusesAFileWithoutAnIntegerTotalRate) {
  // "12 " with a trailing space and "12.5" are refused alongside empty and non-numeric text, which
  // holds parseInteger to reading the whole text as an integer.
  for (const char* total : {"", "N/A", "12.5", "12 ", "abc"}) {
    SCOPED_TRACE(total);
    ProbeResult probe;
    probe.totalRate = total;
    probe.videoRate = "100";
    EXPECT_FALSE(intakeFromProbe("/m/a.avi", probe).has_value());
  }
}

TEST(SourceIntake, CopiesTheProbeTextsAndSetsTheWholeTimeWindow) {
  ProbeResult probe;
  probe.duration = "00:01:23";
  probe.totalRate = "1328";
  probe.videoRate = "1200";
  probe.audioRate = "128";
  probe.videoCodec = "mpeg4";
  probe.frameRate = " 25.00 tb(r)";
  probe.audioCodec = "mp3";
  probe.sampleRate = " 44100 Hz";
  probe.channelLayout = " stereo";
  const auto row = intakeFromProbe("/m/clip.avi", probe);
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->title, "clip");
  EXPECT_EQ(row->info.filename, "/m/clip.avi");
  EXPECT_EQ(row->info.resolution, "320x240");  // no frame size in the probe
  EXPECT_EQ(row->info.duration, "00:01:23");
  EXPECT_EQ(row->info.videoformat, "mpeg4");
  EXPECT_EQ(row->info.frame, " 25.00 tb(r)");
  EXPECT_EQ(row->info.audioformat, "mp3");
  EXPECT_EQ(row->info.sample, " 44100 Hz");
  EXPECT_EQ(row->info.channels, " stereo");
  // 83 is 00:01:23 in seconds; the window starts at 0 and ends at the full length.
  EXPECT_EQ(row->window.fullseconds, 83);
  EXPECT_EQ(row->window.startseconds, 0);
  EXPECT_EQ(row->window.endseconds, 83);
}
