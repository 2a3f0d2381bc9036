#include "conversion/progress_text.h"

#include <gtest/gtest.h>

namespace {

// Catches a time left shown before it is known, a batch line that names one job's figures, and
// a hint that loses the encoder's line.
TEST(ProgressText, TellsTheJobsLineOrTheBatchsWithTheTimeLeft) {
  struct Case {
    const char* name;
    BatchProgress progress;
    const char* line;
    const char* summary;
  } cases[] = {
      {"nothing known yet",
       {1200, "frame=1 time=00:00:01.00", 0, {}},
       "frame=1 time=00:00:01.00",
       ""},
      {"job and batch known",
       {4820, "time=00:00:48.20", 0, {83.0, 250.0}},
       "time=00:00:48.20 (1:23 left, batch 4:10)",
       "1:23 left, batch 4:10"},
      {"a new job: only the batch known",
       {100, "time=00:00:01.00", 0, {std::nullopt, 61.2}},
       "time=00:00:01.00 (batch 1:02 left)",
       "batch 1:02 left"},
      {"the reason of a failed job alone", {0, "Invalid data", 0, {}}, "Invalid data", ""},
      {"several at once",
       {4135, "", 2, {10.0, 190.0}},
       "2 files converting: 41.35% of the batch, 3:10 left",
       "0:10 left, batch 3:10"},
      {"the last of several",
       {9950, "", 1, {std::nullopt, std::nullopt}},
       "1 file converting: 99.50% of the batch",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(progressLine(c.progress), c.line);
    EXPECT_EQ(timeLeftSummary(c.progress.left), c.summary);
  }
}

}  // namespace
