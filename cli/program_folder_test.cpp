#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/media_summary.h"
#include "tests/support/test_env.h"

// The staged program folder is complete: a copy placed anywhere else finds its encoder and data
// files beside itself and works the same, with no reference back to the build tree.
TEST(ProgramFolder, ACopyElsewhereRunsTheSame) {
  TempFolder place;
  const std::filesystem::path copy = place.path() / "installed converter";
  std::filesystem::copy(
      pathFromUtf8(stagedProgramFolder()).parent_path(), copy,
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
  for (const char* file :
       {"register.dat", "profiles.pop", "language.info", "softinfo.dat", "help/index.html"}) {
    EXPECT_TRUE(std::filesystem::exists(copy / file)) << file;
  }
  makeClip(place.file("clip.avi"), {"-c:v", "mpeg4", "-c:a", "libmp3lame"}, 1.0);

  const std::string vconv = (copy / programFileName("vconv")).string();
  const ProgramOutput probe = runAndCapture({vconv, "probe", place.file("clip.avi")});
  EXPECT_EQ(probe.status, 0) << probe.err;
  EXPECT_NE(probe.out.find("160x120"), std::string::npos) << probe.out;

  const ProgramOutput convert = runAndCapture(
      {vconv, "convert", "--profile", "17", "--output", place.file("out"), place.file("clip.avi")});
  EXPECT_EQ(convert.status, 0) << convert.err;
  EXPECT_EQ(mediaValue(place.file("out/clip.mp3"), "stream=codec_name", "a:0"), "mp3");
}
