#include <gtest/gtest.h>

#include "tests/support/fake_logind.h"
#include "tests/support/private_bus.h"
#include "tests/support/test_env.h"

namespace {

// Catches a run that lets the machine sleep while it converts, or holds the lock past its end.
TEST(VconvSleepLock, AConversionHoldsTheLoginManagersLockNamingItsFileUntilItEnds) {
  TempFolder folder;
  makeClip(folder.file("my clip.mp4"), {"-c:v", "libx264", "-c:a", "aac"}, 1.0);
  PrivateBus bus;
  ScopedEnvironment systemBus{"DBUS_SYSTEM_BUS_ADDRESS", bus.address()};
  FakeLogind logind(bus.address());

  const ProgramOutput run = runAndCapture({vconvPath(), "convert", "--profile", "104", "--output",
                                           folder.path().string(), folder.file("my clip.mp4")});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(logind.locks().size(), 1u);
  const FakeLogind::Lock lock = logind.locks()[0];
  EXPECT_EQ(lock.what, "sleep:idle");
  EXPECT_EQ(lock.mode, "block");
  EXPECT_EQ(lock.who, "vconv");
  EXPECT_EQ(lock.why, "Converting my clip.mp4");
  EXPECT_TRUE(logind.waitReleased(0));
}

// Without a login manager a conversion runs as before and says nothing about it.
TEST(VconvSleepLock, WithoutALoginManagerTheConversionRunsQuietly) {
  TempFolder folder;
  makeClip(folder.file("clip.mp4"), {"-c:v", "libx264", "-c:a", "aac"}, 1.0);
  ScopedEnvironment systemBus{"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/bus"};
  const ProgramOutput run = runAndCapture({vconvPath(), "convert", "--profile", "104", "--output",
                                           folder.path().string(), folder.file("clip.mp4")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("bus"), std::string::npos) << run.err;
}

}  // namespace
