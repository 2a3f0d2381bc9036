/*
 * Checks that posted tasks wait for a pump and then run in posting order on the pumping thread,
 * that a task posted mid-run waits for the next pump, and that the timed wait reports whether
 * anything ran.
 */
#include "platform/queue_dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(QueueDispatcher, PostedTasksRunOnlyWhenPumpedInOrderOnTheUiThread) {
  QueueDispatcher ui;
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) {
      ui.post([&, i] {
        order.push_back(i);
        threads.push_back(std::this_thread::get_id());
      });
    }
  });
  // Joining first means all three posts are queued before the check, so an empty order shows none
  // ran early.
  worker.join();
  EXPECT_TRUE(order.empty()) << "a posted task ran before the UI thread pumped";
  ui.processEvents();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  for (const auto& id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(QueueDispatcher, TaskPostedWhileRunningWaitsForTheNextPump) {
  QueueDispatcher ui;
  int runs = 0;
  ui.post([&] {
    ++runs;
    // Posted while runQueued runs, this lands in the fresh queue rather than the swapped-out
    // batch.
    ui.post([&] { ++runs; });
  });
  ui.processEvents();
  EXPECT_EQ(runs, 1) << "processEvents must not loop forever on tasks that re-post";
  ui.processEvents();
  EXPECT_EQ(runs, 2);
}

TEST(QueueDispatcher, WaitForGivesUpWhenNothingArrives) {
  QueueDispatcher ui;
  EXPECT_FALSE(ui.waitAndProcessEventsFor(std::chrono::milliseconds(1)));
  bool ran = false;
  ui.post([&] { ran = true; });
  // The task is already queued, so the predicate holds at once and the 1 ms timeout never matters.
  EXPECT_TRUE(ui.waitAndProcessEventsFor(std::chrono::milliseconds(1)));
  EXPECT_TRUE(ran);
}

}  // namespace
