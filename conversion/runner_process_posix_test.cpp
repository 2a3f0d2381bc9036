#include <gtest/gtest.h>

#include <optional>

#include "conversion/runner.h"
#include "platform/queue_dispatcher.h"
#include "platform/system_processes.h"
#include "tests/support/staged_encoder.h"
#include "tests/support/test_env.h"

namespace {

// Linux names the full disk /dev/full. Catches the reason of a failed AAC job taken from the
// statistics line the encoder prints after the fault ("[aac @ 0x…] Qavg: …") instead of the fault
// itself.
TEST(RunnerWithRealEncoder, AFullDiskIsTheReasonNotTheStatisticsAfterIt) {
  TempFolder temp;
  const std::string source = temp.file("clip.mp4");
  makeClip(source, {"-c:v", "mpeg4", "-c:a", "aac"}, 1.0);
  QueueDispatcher ui;
  SystemProcesses processes(ui);
  ConversionRunner runner(processes);
  intputrec record;
  record.infile = source;
  record.outfile = "/dev/full";  // every write fails: "No space left on device"
  record.duration = 1;
  record.formatopt = " -c:v mpeg4 -c:a aac -f mp4";
  const std::optional<int> exitCode = runStagedEncoder(runner, ui, record);
  ASSERT_TRUE(exitCode.has_value()) << "the encoder did not end";
  EXPECT_NE(*exitCode, 0);
  EXPECT_NE(runner.failureReason().find("No space left on device"), std::string::npos)
      << runner.failureReason();
}

}  // namespace
