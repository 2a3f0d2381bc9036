// The console's Ctrl-C as vconv's interrupt. The test takes a console of its own first, so that
// the event it raises reaches no other program on the console it was started from.

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <vector>

#include "platform/interrupt_watch.h"
#include "platform/queue_dispatcher.h"
#include "tests/support/test_env.h"

namespace {

using namespace std::chrono_literals;

// Catches a Ctrl-C that ends the program at once, that never reaches the user-interface thread,
// or that arrives as another signal than the one the POSIX build sees.
TEST(WindowsInterruptWatch, CtrlCArrivesOnTheUserInterfaceThreadAsSigint) {
  FreeConsole();
  ASSERT_TRUE(AllocConsole()) << "cannot make a console: error " << GetLastError();
  QueueDispatcher ui;
  std::vector<int> signals;
  bool onUiThread = true;
  {
    const InterruptWatch watch(ui, [&](int signal) {
      signals.push_back(signal);
      onUiThread = onUiThread && ui.onUiThread();
    });
    EXPECT_EQ(watch.signal(), 0);
    ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) << "error " << GetLastError();
    EXPECT_TRUE(awaitCondition(
        [&] {
          ui.waitAndProcessEventsFor(20ms);
          return !signals.empty();
        },
        10s))
        << "the Ctrl-C never arrived";
    EXPECT_EQ(watch.signal(), SIGINT);
  }
  FreeConsole();
  EXPECT_EQ(signals, std::vector<int>{SIGINT});
  EXPECT_TRUE(onUiThread);
}

}  // namespace
