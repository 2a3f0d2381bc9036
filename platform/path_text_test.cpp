#include "platform/path_text.h"

#include <gtest/gtest.h>

namespace {

// Catches a folder whose trailing separators stay (a doubled one in a shown path), and a root
// cut down to nothing.
TEST(PathText, TrailingSeparatorsAreDroppedButARootStays) {
  struct Case {
    std::string path;
    std::string expected;
  } cases[] = {{"/a/b/", "/a/b"}, {"/a/b//", "/a/b"}, {"/a/b", "/a/b"},
               {"/", "/"},        {"", ""},           {"a/", "a"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(withoutTrailingSeparators(c.path), c.expected);
  }
}

// Catches a file name taken from the wrong separator, and a name without any folder lost.
TEST(PathText, TheFileNameIsWhatFollowsTheLastSeparator) {
  struct Case {
    std::string path;
    size_t separator;
    std::string name;
  } cases[] = {
      {"/a/b/clip.mp4", 4, "clip.mp4"},
      {"clip.mp4", std::string::npos, "clip.mp4"},
      {"/a/b/", 4, ""},
      {"/clip with blank.mp4", 0, "clip with blank.mp4"},
      {"dir/Sommer in Köln.mp4", 3, "Sommer in Köln.mp4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(lastPathSeparator(c.path), c.separator);
    EXPECT_EQ(fileNameOf(c.path), c.name);
    EXPECT_EQ(endsWithPathSeparator(c.path), c.name.empty());
  }
}

TEST(PathText, OnlyTheTopFolderIsARoot) {
  EXPECT_TRUE(isRootPath("/"));
  EXPECT_FALSE(isRootPath("/a"));
  EXPECT_FALSE(isRootPath("a"));
  EXPECT_FALSE(isRootPath(""));
}

}  // namespace
