#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include "tests/support/test_env.h"

namespace {

// Catches a lock that two holders take at once, one that stays taken after its holder let it
// go, and a lock in a folder that does not exist taken for one held elsewhere.
TEST(FileLock, OneHolderAtATimeAndFreeAgainOnceLetGo) {
  TempFolder folder;
  const std::string path = folder.file("list.json.lock");
  auto first = tryLockFile(path);
  ASSERT_TRUE(first && *first != nullptr);
  auto second = tryLockFile(path);
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, nullptr) << "held by the first";
  EXPECT_TRUE(*tryLockFile(folder.file("other.lock")) != nullptr) << "another file is free";
  first->reset();
  auto third = tryLockFile(path);
  ASSERT_TRUE(third);
  EXPECT_NE(*third, nullptr) << "let go by the first";

  const auto missing = tryLockFile(folder.file("no folder/list.lock"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().what, folder.file("no folder/list.lock"));
  EXPECT_EQ(missing.error().why, "No such file or directory");
}

}  // namespace
