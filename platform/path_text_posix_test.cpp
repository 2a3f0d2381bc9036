// Paths as POSIX systems read them: '/' is the only separator, and only a path from '/' starts
// at the root, so a Windows-looking name is a plain relative name here.

#include <gtest/gtest.h>

#include "platform/path_text.h"

namespace {

TEST(PathText, OnlySlashSeparatesAndOnlyALeadingSlashMakesAPathRooted) {
  struct Case {
    std::string path;
    bool absolute;
    std::string name;
  } cases[] = {
      {"/home/ann/clip.mp4", true, "clip.mp4"}, {"home/clip.mp4", false, "clip.mp4"},
      {"C:\\x\\y.mp4", false, "C:\\x\\y.mp4"},  {"C:/x/y.mp4", false, "y.mp4"},
      {"a\\b/c\\d.mp4", false, "c\\d.mp4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(isRootedPath(c.path), c.absolute);
    EXPECT_EQ(fileNameOf(c.path), c.name);
  }
  EXPECT_EQ(withoutTrailingSeparators("/a\\"), "/a\\");
}

}  // namespace
