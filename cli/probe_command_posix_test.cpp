// vconv probe against sources only POSIX systems have: a named pipe nobody writes, and a file
// its permissions keep from the user.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/probe_command_fixture.h"

TEST_F(ProbeCommandTest, PosixFilesWithoutMediaFailWithAMessageNamingThem) {
  TempFolder folder;
  const std::string pipe = folder.file("fifo.avi");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  {
    SCOPED_TRACE("named pipe nobody writes");
    expectRefusedBesideAGoodFile(pipe, "not a regular file");
  }
  if (geteuid() == 0) return;  // permissions do not stop root
  const std::string locked = folder.file("locked.mp4");
  std::filesystem::copy_file(clip(), locked);
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  SCOPED_TRACE("unreadable file");
  expectRefusedBesideAGoodFile(locked, "Permission denied");
}
