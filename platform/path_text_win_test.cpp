// Paths as Windows reads them: '\' and '/' both separate levels, and a path starts at a root
// with a drive's root, a share or a leading separator, so "C:\x\y.mp4" and "C:/x/y.mp4" are the
// same file.

#include <gtest/gtest.h>

#include "platform/path_text.h"

namespace {

TEST(PathText, BothSeparatorsCountAndRootedPathsStartAtADriveAShareOrTheDriveInUse) {
  struct Case {
    std::string path;
    bool absolute;
    std::string name;
  } cases[] = {
      {"C:\\x\\y.mp4", true, "y.mp4"},
      {"C:/x/y.mp4", true, "y.mp4"},
      {"C:\\x/mixed\\y z.mp4", true, "y z.mp4"},
      {"\\\\server\\share\\clip é.mp4", true, "clip é.mp4"},
      {"x\\y.mp4", false, "y.mp4"},
      {"\\x\\y.mp4", true, "y.mp4"},
      {"C:y.mp4", false, "C:y.mp4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(isRootedPath(c.path), c.absolute);
    EXPECT_EQ(fileNameOf(c.path), c.name);
  }
}

TEST(PathText, ADriveRootStaysWhenTrailingSeparatorsGo) {
  struct Case {
    std::string path;
    std::string expected;
    bool root;
  } cases[] = {
      {"C:\\", "C:\\", true},   {"C:/", "C:/", true},       {"C:\\x\\\\", "C:\\x", false},
      {"C:/x/", "C:/x", false}, {"C:\\x/", "C:\\x", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(withoutTrailingSeparators(c.path), c.expected);
    EXPECT_EQ(isRootPath(c.path), c.root);
  }
}

}  // namespace
