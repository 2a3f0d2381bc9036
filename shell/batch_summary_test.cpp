/*
 * Checks that BatchTally and batchSummary together turn the end status of each row of a batch into
 * the notification text. Finish counts as a file, Error and Refused as errors, and a Stop switches
 * the opening to "Conversion stopped".
 */
#include "shell/batch_summary.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SummaryCase {
  std::vector<JobStatus> ends;
  const char* summary;
};

TEST(BatchSummary, CountsTheRowsOfTheBatchByHowTheyEnded) {
  using enum JobStatus;
  const std::vector<SummaryCase> cases = {
      {{Finish, Finish, Finish}, "Conversion finished: 3 files"},
      {{Finish}, "Conversion finished: 1 file"},
      {{Finish, Error, Finish}, "Conversion finished: 2 files, 1 error"},
      {{Error, Refused}, "Conversion finished: 0 files, 2 errors"},
      {{Finish, Stop, Skipped, Skipped}, "Conversion stopped: 1 file"},
      {{Error, Stop, Skipped}, "Conversion stopped: 0 files, 1 error"},
  };
  for (const SummaryCase& batch : cases) {
    BatchTally tally;
    // Skipped rows count towards nothing, so a stopped batch reports only the rows that ended
    // before the stop.
    for (const JobStatus end : batch.ends) tally.count(end);
    EXPECT_EQ(batchSummary(tally), batch.summary);
  }
}

}  // namespace
