// What the file-system seam meets only on Windows: a file another handle holds without sharing
// it, the read-only attribute, names Windows refuses, and '\' and '/' as one separator.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/wide_text.h"
#include "tests/support/file_worlds.h"

namespace {

class WindowsFilesTest : public testing::Test {
 protected:
  std::string at(const std::string& name) const { return root + name; }
  /// `path` written with '\' as Windows programs write it.
  static std::string backslashed(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
  }

  DiskFileWorld world;
  Files& files = world.files();
  std::string root = world.root();
};

// Catches a file that another program holds taken for readable (the encoder could not open it),
// and a refused removal reported without its reason.
TEST_F(WindowsFilesTest, AFileHeldWithoutSharingCannotBeReadNorRemoved) {
  world.addFile(at("held.mp4"), 3);
  const HANDLE held = CreateFileW(wideFromUtf8(at("held.mp4")).c_str(), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const auto status = files.stat(at("held.mp4"));
  ASSERT_TRUE(status.has_value()) << problemText(status.error());
  EXPECT_EQ(status->kind, FileKind::File);
  EXPECT_EQ(status->size, 3u);
  EXPECT_FALSE(status->readable);
  EXPECT_EQ(errorOf(files.remove(at("held.mp4"))),
            at("held.mp4") + ": cannot remove it (Device or resource busy)");
  EXPECT_EQ(files.createExclusive(at("held.mp4")), false);
  CloseHandle(held);

  EXPECT_TRUE(files.stat(at("held.mp4"))->readable);
  EXPECT_EQ(errorOf(files.remove(at("held.mp4"))), "succeeded");
}

// Catches a read-only file that a reservation overwrites or a removal takes silently.
TEST_F(WindowsFilesTest, AReadOnlyFileIsReadableButNeitherReplacedNorRemoved) {
  world.addFile(at("kept.mp4"), 4);
  ASSERT_TRUE(SetFileAttributesW(wideFromUtf8(at("kept.mp4")).c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(files.stat(at("kept.mp4"))->readable);
  EXPECT_EQ(files.createExclusive(at("kept.mp4")), false);
  EXPECT_EQ(files.stat(at("kept.mp4"))->size, 4u);
  EXPECT_EQ(errorOf(files.remove(at("kept.mp4"))),
            at("kept.mp4") + ": cannot remove it (Permission denied)");
  ASSERT_TRUE(SetFileAttributesW(wideFromUtf8(at("kept.mp4")).c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(errorOf(files.remove(at("kept.mp4"))), "succeeded");
}

// Catches a name Windows refuses reported as a missing folder or a taken name (the namer would
// count on for ever).
TEST_F(WindowsFilesTest, ANameWindowsRefusesSaysSo) {
  for (const std::string name : {"what?.mp4", "all*.mp4"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(errorOf(files.createExclusive(at(name))),
              at(name) + ": cannot create the file (Invalid file name)");
    EXPECT_EQ(errorOf(files.stat(at(name))), at(name) + ": Invalid file name");
  }
}

// Catches a path written with '\' (as Windows programs and users write them) split only at '/':
// folders made one level deep or named wrongly, a file not found, a listing that fails.
TEST_F(WindowsFilesTest, BackslashesAndSlashesNameTheSameFiles) {
  const std::string deep = backslashed(at("a/b/c\\"));
  ASSERT_EQ(errorOf(files.makeFolders(deep)), "succeeded");
  EXPECT_EQ(files.stat(at("a/b/c"))->kind, FileKind::Folder);
  EXPECT_EQ(errorOf(files.makeFolders(at("a/b\\c/d"))), "succeeded");
  EXPECT_EQ(files.stat(backslashed(at("a/b/c/d")))->kind, FileKind::Folder);

  EXPECT_EQ(files.createExclusive(backslashed(at("a/b/clip.mp4"))), true);
  EXPECT_EQ(files.createExclusive(at("a/b/clip.mp4")), false);
  EXPECT_TRUE(files.exists(at("a\\b/clip.mp4")));
  auto names = files.list(backslashed(at("a/b\\")));
  ASSERT_TRUE(names.has_value()) << problemText(names.error());
  std::sort(names->begin(), names->end());
  EXPECT_EQ(*names, (std::vector<std::string>{"c", "clip.mp4"}));

  const std::string blocked = backslashed(at("a/b/clip.mp4/x"));
  EXPECT_EQ(errorOf(files.makeFolders(blocked)),
            backslashed(at("a/b/clip.mp4")) + " is a file, not a folder");
  EXPECT_EQ(errorOf(files.stat(blocked)), blocked + ": Not a directory");
  EXPECT_EQ(errorOf(files.remove(backslashed(at("a/b/clip.mp4")))), "succeeded");
  EXPECT_EQ(errorOf(files.list(backslashed(at("a/none")))),
            backslashed(at("a/none")) + ": cannot list it (No such file or directory)");
}

}  // namespace
