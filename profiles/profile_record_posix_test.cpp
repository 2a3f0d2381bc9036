#include <gtest/gtest.h>

#include <filesystem>

#include "profiles/profile_record.h"
#include "tests/support/test_env.h"

namespace {

// A POSIX system opens a folder as a file; its first read fails.
TEST(ReadProfileRecord, AFolderInPlaceOfTheFileFailsAtItsFirstRead) {
  TempFolder folder;
  const std::string path = folder.file("profiles.pop");
  std::filesystem::create_directory(path);
  const ProfileRecordResult result = readProfileRecord(path, 1);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(problemText(result.error()), path + ": cannot read file (Is a directory)");
}

}  // namespace
