/*
 * Tests the media probe through the fixture's `probe` helper and its `mediaProbe`. Renamed copies
 * of one clip must probe alike, and the argv must carry an absolute source. Failing runs must
 * leave every text empty without keeping the previous probe's texts. The busy flag must refuse a
 * second start until the waiter has run, and destroying a busy probe must end its encoder.
 */
#include "conversion/media_probe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/support/awkward_names.h"
#include "tests/support/media_probe_fixture.h"
#include "tests/support/process_state.h"

namespace {

// The plain clip's texts are the reference; a copy named "-" and one for each awkward name plus
// ".avi" go into one temporary folder, and each copy must give equal texts.
TEST_F(MediaProbeTest, AwkwardFileNamesProbeLikeTheirPlainCopy) {
  const std::string original = clipPath("mpeg4-mp3.avi");
  const ProbeResult expected = probe(original);
  // Guards the comparisons below: an empty reference would let every empty result pass.
  ASSERT_FALSE(expected.totalRate.empty());
  TempFolder folder;
  std::vector<std::string> names{"-"};
  for (const std::string& name : awkwardNames()) names.push_back(name + ".avi");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string copy = folder.file(name);
    std::filesystem::copy_file(original, copy);
    EXPECT_EQ(probe(copy), expected);
  }
}

TEST_F(MediaProbeTest, RelativeSourceIsMadeAbsoluteForTheEncoder) {
  // "-x.avi" has no root directory, so probeArgv resolves it against the test's current folder,
  // not against the workdir "/enc/"; the rooted "/a b/c.avi" is passed unchanged, blank included,
  // since an argv entry needs no quoting.
  const auto argv = probeArgv({"/enc/register.dat", "-x.avi", "/enc/"});
  ASSERT_EQ(argv.size(), 3u);
  EXPECT_EQ(argv[0], "/enc/register.dat");
  EXPECT_EQ(argv[1], "-i");
  EXPECT_EQ(argv[2], (std::filesystem::current_path() / "-x.avi").string());
  EXPECT_EQ(probeArgv({"/enc/register.dat", "/a b/c.avi", "/enc/"})[2], "/a b/c.avi");
}

// Each case first runs a good probe and asserts its total rate is set, so an empty result
// afterwards shows that start dropped the earlier texts.
TEST_F(MediaProbeTest, FailuresLeaveEveryTextEmptyAndNeverMixWithThePreviousProbe) {
  TempFolder bad;
  const std::string empty = bad.file("empty.avi");
  // The stream is opened and closed at once, leaving a zero-byte file.
  std::ofstream{empty};
  const std::string text = bad.file("text.avi");
  std::ofstream{text} << "not a media file\n";
  struct Case {
    const char* name;
    std::string source;
    std::string encoder;
    bool startFails;
  };
  // Only the missing encoder fails to start; a folder passes start's pipe-or-device check, because
  // it is a directory, and reaches the encoder.
  const Case cases[] = {
      {"missing encoder", clipPath("mpeg4-mp3.avi"), bad.file("register.dat"), true},
      {"missing source", bad.file("gone.avi"), encoderPath(), false},
      {"zero-byte source", empty, encoderPath(), false},
      {"text source", text, encoderPath(), false},
      {"folder as source", bad.path().string(), encoderPath(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(probe(clipPath("mpeg4-mp3.avi")).totalRate.empty());
    EXPECT_EQ(probe(c.source, c.encoder), ProbeResult{});
    EXPECT_FALSE(mediaProbe.busy());
    EXPECT_EQ(mediaProbe.startProblem().has_value(), c.startFails);
  }
}

// Both starts run before any event is processed, so the first probe's waiter callback cannot have
// cleared the flag yet; the second start must return false.
TEST_F(MediaProbeTest, BusyFlagRefusesASecondProbeUntilEveryChunkIsParsed) {
  const std::string path = clipPath("h264-aac.mp4");
  ASSERT_TRUE(mediaProbe.start({encoderPath(), path, stagedProgramFolder()}));
  EXPECT_TRUE(mediaProbe.busy());
  EXPECT_FALSE(mediaProbe.start({encoderPath(), clipPath("audio-only.mp3"), stagedProgramFolder()}))
      << "a second probe started while the first was busy";
  while (mediaProbe.busy()) ui.waitAndProcessEvents();
  // The waiter callback clears the flag only after finishProbeParse, so here the texts must be
  // complete and equal to those of a fresh probe of the same clip.
  const ProbeResult first = mediaProbe.result();
  EXPECT_FALSE(first.videoCodec.empty()) << "the flag cleared before the output was parsed";
  EXPECT_EQ(first, probe(path));
}

TEST_F(MediaProbeTest, DestroyingABusyProbeKillsTheEncoder) {
  TempFolder folder;
  auto scoped = std::make_unique<MediaProbe>(processes);
  ASSERT_TRUE(scoped->start({standInEncoderPath(), clipPath("mpeg4-mp3.avi"), folder.file("")}));
  ASSERT_FALSE(scoped->startProblem().has_value()) << problemText(*scoped->startProblem());
  int pid = 0;
  // Waits until a positive pid can be read from the file "pid" in the run's folder, so the process
  // is known to be up before the probe is destroyed.
  ASSERT_TRUE(
      awaitCondition([&] { return (std::ifstream(folder.file("pid")) >> pid) && pid > 0; }));
  EXPECT_TRUE(processExists(pid)) << "the encoder should still be running";
  // Runs ~MediaProbe while the probe is still busy; the process must be gone right after.
  scoped.reset();
  EXPECT_FALSE(processExists(pid)) << "the encoder outlived its probe";
  // Drains whatever the ended encoder queued while the probe object no longer exists.
  ui.processEvents();
}

}  // namespace
