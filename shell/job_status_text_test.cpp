#include "shell/job_status_text.h"

#include <gtest/gtest.h>

namespace {

// Catches a paused row that reads like a running one, a percentage without its padding, and an
// end that shows its progress instead of its name.
TEST(JobStatusText, ShowsARunningJobsPercentageAndAnEndsName) {
  struct Case {
    JobStatus status;
    int64_t progress;
    const char* text;
  } cases[] = {
      {JobStatus::Running, 4820, "48.20%"},
      {JobStatus::Running, 523, "05.23%"},
      {JobStatus::Paused, 4820, "48.20% (paused)"},
      {JobStatus::Finish, 10000, "Finish"},
      {JobStatus::Error, 0, "Error"},
      {JobStatus::Stop, 4820, "Stop"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(jobStatusText(c.status, c.progress), c.text);
  }
}

}  // namespace
