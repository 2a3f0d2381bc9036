// How a settings write fails on POSIX systems: a file-size limit that stops it half way, and a
// folder whose permission bits refuse the new file.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/ini_file.h"
#include "tests/support/disk_files.h"
#include "tests/support/test_env.h"

namespace {

// Catches a write that truncates the old file first and then fails half way: the failure is
// forced with a file-size limit, which holds for root too.
TEST(IniFileTest, FailedWriteLeavesTheOldFileIntact) {
  TempFolder folder;
  const std::string path = folder.file("atomic.ini");
  const std::string original = "[s]\nk=old\n";
  writeText(path, original);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 256;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = IniFile(path).writeString("s", "big", std::string(4096, 'x'));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(fileText(path), original);
  EXPECT_EQ(entriesIn(folder.path()), 1u) << "the temporary file must be removed";
}

// Catches a read-only folder being ignored (a write claiming success). Root is not bound by
// permissions, so there the size-limit test above covers the failure path.
TEST(IniFileTest, ReadOnlyFolderFailsAndKeepsTheFile) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  TempFolder folder;
  const std::string path = folder.file("locked.ini");
  writeText(path, "[s]\nk=old\n");
  std::filesystem::permissions(
      folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_FALSE(IniFile(path).writeInteger("s", "k", 2));
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
  EXPECT_EQ(fileText(path), "[s]\nk=old\n");
}

}  // namespace
