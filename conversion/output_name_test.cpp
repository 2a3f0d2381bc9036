#include "conversion/output_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/support/test_env.h"

namespace {

TEST(OutputName, PicksTheFirstFreeNameCountingWithTheWholeTitle) {
  struct Case {
    const char* title;
    std::set<std::string> taken;
    const char* path;
  } cases[] = {
      {"clip", {}, "/out/clip.mp4"},
      {"clip", {"/out/clip.mp4"}, "/out/clip_1.mp4"},
      {"clip", {"/out/clip.mp4", "/out/clip_1.mp4"}, "/out/clip_2.mp4"},
      {"my.video", {}, "/out/my.mp4"},
      {"my.video", {"/out/my.mp4"}, "/out/my.video_1.mp4"},
      {"a.b.avi", {}, "/out/a.b.mp4"},
      {"clip.mp4", {"/out/clip.mp4"}, "/out/clip.mp4_1.mp4"},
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
    const auto exists = [&](const std::string& path) { return c.taken.contains(path); };
    const std::string path = freeOutputPath("/out/", c.title, ".mp4", exists);
    EXPECT_EQ(path, c.path);
    EXPECT_EQ(std::filesystem::path(path).parent_path(), "/out");
  }
}

TEST(OutputName, MakesTheFolderAbsoluteWithATrailingSlash) {
  struct Case {
    const char* text;
    std::string folder;
  } cases[] = {
      {"/data/Out", "/data/Out/"},
      {"/data/Out/", "/data/Out/"},
      {"relative", std::filesystem::current_path().string() + "/relative/"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(outputFolderFromText(c.text), c.folder);
  }
}

TEST(OutputName, CountsFilesFoldersAndDanglingLinksAsTaken) {
  TempFolder folder;
  std::ofstream(folder.file("file.mp4")) << "x";
  std::filesystem::create_directory(folder.file("folder.mp4"));
  std::filesystem::create_symlink(folder.file("nowhere"), folder.file("link.mp4"));
  for (const char* name : {"file.mp4", "folder.mp4", "link.mp4"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(pathTaken(folder.file(name)));
  }
  EXPECT_FALSE(pathTaken(folder.file("free.mp4")));
}

}  // namespace
