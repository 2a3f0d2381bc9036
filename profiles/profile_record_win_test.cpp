#include <gtest/gtest.h>

#include <filesystem>

#include "profiles/profile_record.h"
#include "tests/support/test_env.h"

namespace {

// Windows opens no folder as a file: the open fails, saying what stands there.
TEST(ReadProfileRecord, AFolderInPlaceOfTheFileCannotBeOpened) {
  TempFolder folder;
  const std::string path = folder.file("profiles.pop");
  std::filesystem::create_directory(path);
  const ProfileRecordResult result = readProfileRecord(path, 1);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(problemText(result.error()), path + ": cannot open file (Is a directory)");
}

}  // namespace
