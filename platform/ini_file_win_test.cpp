// Settings writes against Windows' own file marks: a file marked read-only, and one another
// program holds open without sharing it, fail and stay whole with no temporary file left
// beside them; a hidden file stays hidden.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ini_file.h"
#include "platform/wide_text.h"
#include "tests/support/disk_files.h"
#include "tests/support/test_env.h"

namespace {

// Catches a write that claims success over a file it may not replace, or that leaves its
// temporary file behind.
TEST(IniFileTest, AReadOnlyOrHeldFileFailsTheWriteAndStaysWhole) {
  TempFolder folder;
  const std::string path = folder.file("settings.ini");
  const std::wstring name = wideFromUtf8(path);
  writeText(path, "[s]\nk=old\n");

  ASSERT_TRUE(SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(IniFile(path).writeInteger("s", "k", 2));
  EXPECT_EQ(fileText(path), "[s]\nk=old\n");
  EXPECT_EQ(entriesIn(folder.path()), 1u) << "the temporary file must be removed";
  ASSERT_TRUE(SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL));

  const HANDLE held =
      CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(IniFile(path).writeInteger("s", "k", 3));
  CloseHandle(held);
  EXPECT_EQ(fileText(path), "[s]\nk=old\n");
  EXPECT_EQ(entriesIn(folder.path()), 1u) << "the temporary file must be removed";

  EXPECT_TRUE(IniFile(path).writeInteger("s", "k", 4));
  EXPECT_EQ(IniFile(path).readInteger("s", "k", 0), 4);
}

// Catches a rewrite that shows a hidden settings file again.
TEST(IniFileTest, AHiddenFileStaysHiddenOnceRewritten) {
  TempFolder folder;
  const std::string path = folder.file("settings.ini");
  writeText(path, "[s]\nk=old\n");
  ASSERT_TRUE(SetFileAttributesW(wideFromUtf8(path).c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(IniFile(path).writeInteger("s", "k", 5));
  EXPECT_EQ(IniFile(path).readInteger("s", "k", 0), 5);
  const DWORD attributes = GetFileAttributesW(wideFromUtf8(path).c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
}

}  // namespace
