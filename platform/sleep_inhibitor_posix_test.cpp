/*
 * Runs the logind inhibitor against a fake login manager on a private system bus, checking the
 * lock's four arguments, its release when destroyed, that a child process started meanwhile does
 * not keep it, and that null comes back when the service or the bus is missing.
 */
#include "platform/sleep_inhibitor.h"

#include <gtest/gtest.h>

#include "model/problem.h"
#include "platform/queue_dispatcher.h"
#include "platform/system_processes.h"
#include "tests/support/fake_logind.h"
#include "tests/support/private_bus.h"
#include "tests/support/test_env.h"

namespace {

/// The inhibitor against a login manager faked on a private system bus.
class SleepInhibitorTest : public ::testing::Test {
 protected:
  PrivateBus bus;
  // Declared after bus so its address exists; sd_bus_open_system reads this variable, so each
  // inhibit call in these tests reaches the private bus.
  ScopedEnvironment systemBus{"DBUS_SYSTEM_BUS_ADDRESS", bus.address()};
  // The inhibitor opens a connection on each inhibit call, so the variable need only be set by the
  // time inhibit runs.
  std::unique_ptr<SleepInhibitor> inhibitor = systemSleepInhibitor("vconv");
};

TEST_F(SleepInhibitorTest, HoldsABlockingSleepAndIdleLockUntilReleased) {
  FakeLogind logind(bus.address());
  std::unique_ptr<SleepLock> lock = inhibitor->inhibit("Converting clip one.mp4");
  ASSERT_NE(lock, nullptr);
  ASSERT_EQ(logind.locks().size(), 1u);
  const FakeLogind::Lock asked = logind.locks()[0];
  EXPECT_EQ(asked.what, "sleep:idle");
  EXPECT_EQ(asked.who, "vconv");
  EXPECT_EQ(asked.why, "Converting clip one.mp4");
  EXPECT_EQ(asked.mode, "block");
  EXPECT_TRUE(logind.held(0));

  lock.reset();
  // Destroying the lock closes its kept descriptor, the only release the login manager sees.
  EXPECT_TRUE(logind.waitReleased(0));
}

TEST_F(SleepInhibitorTest, AnEncoderStartedMeanwhileDoesNotKeepTheLock) {
  FakeLogind logind(bus.address());
  std::unique_ptr<SleepLock> lock = inhibitor->inhibit("Converting a.avi");
  ASSERT_NE(lock, nullptr);
  QueueDispatcher dispatcher;
  SystemProcesses processes(dispatcher);
  // A long-lived child started while the lock is held; were the kept descriptor inherited, the
  // child would hold the lock open past lock.reset().
  StartResult child = processes.start({{"sleep", "30"}, {}, false}, {});
  ASSERT_TRUE(child.has_value()) << problemText(child.error());

  lock.reset();
  EXPECT_TRUE(logind.waitReleased(0)) << "the child inherited the lock";
  (*child)->terminate();
}

TEST_F(SleepInhibitorTest, WithoutALoginManagerThereIsNoLockAndNoComplaint) {
  // The private bus is up but no FakeLogind answers, so the method call fails; the second call
  // fails earlier, at opening the bus.
  EXPECT_EQ(inhibitor->inhibit("Converting a.avi"), nullptr) << "no service on the bus";
  ScopedEnvironment noBus{"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/bus"};
  EXPECT_EQ(inhibitor->inhibit("Converting a.avi"), nullptr) << "no bus at all";
}

}  // namespace
