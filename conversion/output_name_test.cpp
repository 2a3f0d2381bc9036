/*
 * Checks output naming in two ways: freeOutputPath with a lambda over each case's taken set, and
 * PredictingNamer against a real temporary folder.
 */
#include "conversion/output_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "platform/system_files.h"
#include "tests/support/test_env.h"

namespace {

// One rule names every output: a dotted part of a title is a word of it unless it names a
// media format, and counting goes on from the same stem.
TEST(OutputName, KeepsEveryWordOfADottedTitleAndCountsFromTheSameStem) {
  // Each case gives a title, the paths taken and the expected path; "CLIP.MP4" keeps its case but
  // takes the given ".mp4", and "a.b" keeps ".b" because ".b" is not a media extension.
  struct Case {
    const char* title;
    std::set<std::string> taken;
    const char* path;
  } cases[] = {
      {"clip", {}, "/out/clip.mp4"},
      {"clip", {"/out/clip.mp4"}, "/out/clip_1.mp4"},
      {"clip", {"/out/clip.mp4", "/out/clip_1.mp4"}, "/out/clip_2.mp4"},
      {"my.video", {}, "/out/my.video.mp4"},
      {"my.video", {"/out/my.video.mp4"}, "/out/my.video_1.mp4"},
      {"Show.S01E01", {}, "/out/Show.S01E01.mp4"},
      {"Show.S01E02", {"/out/Show.S01E01.mp4"}, "/out/Show.S01E02.mp4"},
      {"holiday.2023.06", {}, "/out/holiday.2023.06.mp4"},
      {"clip.avi", {}, "/out/clip.mp4"},
      {"clip.avi", {"/out/clip.mp4"}, "/out/clip_1.mp4"},
      {"CLIP.MP4", {}, "/out/CLIP.mp4"},
      {"a.b", {}, "/out/a.b.mp4"},
      {".hidden", {}, "/out/.hidden.mp4"},
      {".hidden", {"/out/.hidden.mp4"}, "/out/.hidden_1.mp4"},
      {"a.b.avi", {}, "/out/a.b.mp4"},
      {"../../etc/evil.avi", {}, "/out/.._.._etc_evil.mp4"},
      {"dir\\name.avi", {}, "/out/dir_name.mp4"},
      {"..", {}, "/out/output.mp4"},
      {".", {}, "/out/output.mp4"},
      {"", {}, "/out/output.mp4"},
      {"-rf.avi", {}, "/out/-rf.mp4"},
      {"Sommer in Köln $HOME 'x'.avi", {}, "/out/Sommer in Köln $HOME 'x'.mp4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const auto taken = [&](const std::string& path) { return c.taken.contains(path); };
    const std::string path = freeOutputPath("/out/", c.title, ".mp4", taken);
    EXPECT_EQ(path, c.path);
    // Every result, "../../etc/evil.avi" included, must lie directly in "/out".
    EXPECT_EQ(std::filesystem::path(path).parent_path(), "/out");
  }
}

TEST(OutputName, PredictionsCountEarlierPredictionsAsTakenAndCreateNothing) {
  TempFolder folder;
  const std::string base = folder.path().string() + "/";
  std::ofstream(folder.file("clip.mp4")) << "x";
  SystemFiles files;
  PredictingNamer namer(files);
  // The real "clip.mp4" pushes the first prediction to "clip_1.mp4"; "clip.avi" strips to the same
  // stem, finds clip_1 foretold and gets "clip_2.mp4".
  EXPECT_EQ(namer.name(base, "clip", ".mp4"), base + "clip_1.mp4");
  EXPECT_EQ(namer.name(base, "clip.avi", ".mp4"), base + "clip_2.mp4");
  EXPECT_EQ(namer.name(base, "other", ".mp4"), base + "other.mp4");
  // Predicting creates no file.
  EXPECT_FALSE(std::filesystem::exists(folder.file("clip_1.mp4")));
}

}  // namespace
