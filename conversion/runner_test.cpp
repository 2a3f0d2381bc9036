/*
 * Checks ConversionRunner over fake children that the test feeds with console output and ends by
 * hand, so every callback runs inside the test's own calls. The fixture records each progress
 * report and each end. It fills a record with a 100-second duration, so a figure of t seconds
 * gives a progress of 100·t. The cases cover starting, refusing a second child, turning time
 * figures into progress, halting and continuing, the ownership of ends across runs, and choosing a
 * failure reason from the console.
 */
#include "conversion/runner.h"

#include <gtest/gtest.h>

#include "conversion/progress_line.h"
#include "tests/support/fake_processes.h"

namespace {

/// A runner over fake children that records every progress report.
struct RunnerFixture {
  FakeProcesses processes;
  ConversionRunner runner{processes};
  intputrec record;
  std::vector<std::pair<int32_t, std::string>> reports;
  std::vector<int> ends;

  RunnerFixture() {
    record.exefile = "/opt/vc/register.dat";
    record.workdir = "/opt/vc/";
    record.infile = "/media/in file.avi";
    record.outfile = "/media/out/in file.mp4";
    record.videoopt = " -r 25 -b 800000";
    record.startopt = " -ss 00:00:00";
    record.lengthopt = " -t 00:01:40";
    record.duration = 100;
    runner.onProgress = [this](int32_t value, const std::string& line) {
      reports.emplace_back(value, line);
    };
    runner.onRunEnded = [this](int code) { ends.push_back(code); };
  }
  // ASSERT_TRUE here returns only from this helper; the calling test goes on after a failed start.
  void start() { ASSERT_TRUE(runner.start(record).has_value()); }
};

TEST(Runner, StartsTheRecordsArgvInItsFolderAtIdlePriorityInTheRunningState) {
  RunnerFixture f;
  f.start();
  ASSERT_EQ(f.processes.started.size(), 1u);
  const ProcessOptions& options = f.processes.last().options;
  EXPECT_EQ(options.argv, commandArgv(f.record));
  EXPECT_EQ(options.argv.front(), "/opt/vc/register.dat");
  EXPECT_EQ(options.workdir, "/opt/vc/");
  EXPECT_TRUE(options.idlePriority);
  EXPECT_TRUE(f.runner.running());
  EXPECT_TRUE(f.runner.active());
}

TEST(Runner, ReportsAStartFailureWithItsReasonAndNoEnd) {
  RunnerFixture f;
  // The next fake start fails with this text, which must come back unchanged as the problem.
  f.processes.failNextStart = "register.dat: No such file or directory";
  const auto started = f.runner.start(f.record);
  ASSERT_FALSE(started.has_value());
  EXPECT_EQ(problemText(started.error()), "register.dat: No such file or directory");
  EXPECT_FALSE(f.runner.active());
  EXPECT_FALSE(f.runner.running());
  EXPECT_TRUE(f.ends.empty());
}

TEST(Runner, RefusesASecondChildWhileOneRuns) {
  RunnerFixture f;
  f.start();
  EXPECT_FALSE(f.runner.start(f.record).has_value());
  // The refused start must not reach the process layer at all.
  EXPECT_EQ(f.processes.started.size(), 1u);
}

TEST(Runner, ReportsTheProgressOfEveryLineWithAnElapsedTime) {
  struct Case {
    const char* name;
    int32_t duration;
    std::string output;
    int32_t value;
  } cases[] = {
      {"ten percent", 100, "frame= 250 time=10.00 bitrate= 838.9kbits/s\r", 1000},
      {"half", 200, "time=100.00 bitrate=1.0kbits/s\r", 5000},
      {"past the end is shown as it comes", 250, "time=251.00 bitrate=1\r", 10040},
      {"today's clock form", 130, "time=00:01:05.20 bitrate=1.0kbits/s speed=1x\r", 5000},
      {"no duration gives nothing to measure", 0, "time=5.00 bitrate=1\r", 0},
      {"a line ending in a line feed", 100, "time=50.00 bitrate=1\n", 5000},
  };
  // Values are hundredths of a percent: 10 of 100 s gives 1000, 65.2 of 130 s gives 5000, and 251
  // of 250 s gives 10040, unclamped.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunnerFixture f;
    f.record.duration = c.duration;
    f.start();
    f.processes.last().output(c.output);
    // Every case reports exactly once, even the zero duration, whose value is 0.
    ASSERT_EQ(f.reports.size(), 1u);
    EXPECT_EQ(f.reports[0].first, c.value);
    EXPECT_EQ(f.runner.progress(), c.value);
    // The reported line is the stored one, without its closing carriage return or line feed.
    EXPECT_EQ(f.reports[0].second, f.runner.lastConsoleLine());
    EXPECT_NE(f.reports[0].second.find("time="), std::string::npos);
  }
}

TEST(Runner, LinesWithoutAUsableFigureReportNothing) {
  const char* lines[] = {
      "Input #0, avi, from 'in.avi':\n", "time=10 bitrate=1\r",   "bitrate=1 time=10.00\r",
      "time=N/A bitrate=N/A\r",          "time=0.00 bitrate=1\r", "time=-00:00:00.02 bitrate=1\r",
      "time=100001.00 bitrate=1\r",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    RunnerFixture f;
    f.start();
    // A good 20-second figure, ending in a line feed, comes first and sets progress to 2000, which
    // each rejected line must leave untouched.
    f.processes.last().output("time=20.00 bitrate=1\n");
    f.processes.last().output(line);
    EXPECT_EQ(f.reports.size(), 1u);
    EXPECT_EQ(f.runner.progress(), 2000);
    EXPECT_EQ(f.runner.lastConsoleLine(), "time=20.00 bitrate=1");
  }
}

TEST(Runner, AFigureSplitOverTwoChunksCountsOnceComplete) {
  RunnerFixture f;
  f.start();
  // The chunk has no line end, so the assembler holds it and nothing is parsed yet.
  f.processes.last().output("frame=1 time=4");
  EXPECT_TRUE(f.reports.empty());
  f.processes.last().output("2.00 bitrate=1\r");
  ASSERT_EQ(f.reports.size(), 1u);
  // The joined line reads time=42.00; 42 of 100 s is 4200, shown as 42.00%.
  EXPECT_EQ(percentageText(f.reports[0].first), "42.00%");
}

TEST(Runner, SuspendAndResumeHaltAndContinueTheChildOnce) {
  RunnerFixture f;
  f.start();
  FakeChild& child = f.processes.last();
  EXPECT_TRUE(f.runner.suspend());
  EXPECT_FALSE(f.runner.suspend()) << "a halted child is not halted twice";
  EXPECT_FALSE(f.runner.running());
  EXPECT_TRUE(f.runner.resume());
  EXPECT_FALSE(f.runner.resume());
  EXPECT_TRUE(f.runner.running());
  // Of the four calls, only those that changed the state reached the child: one halt and one
  // continue.
  EXPECT_EQ(child.suspends, 1);
  EXPECT_EQ(child.resumes, 1);
}

TEST(Runner, TheEndReachesTheHandlerOnceAndANewRunStartsRunning) {
  RunnerFixture f;
  f.start();
  f.runner.suspend();
  // Terminating a halted child is allowed; the test then delivers the end itself, with 137.
  f.runner.terminate();
  EXPECT_EQ(f.processes.last().terminates, 1);
  f.processes.last().end(137);
  EXPECT_EQ(f.ends, std::vector<int>{137});
  // The end moves the child out of the active slot, so a new start is accepted.
  EXPECT_FALSE(f.runner.active());
  f.start();
  // The start sets running() again even though the previous child was halted.
  EXPECT_TRUE(f.runner.running());
  // The ended child is released at the next end, never inside its own end callback.
  EXPECT_FALSE(f.processes.started[0]->destroyed);
  f.processes.last().end(0);
  // The second end replaces the held-over child, which releases the first one.
  EXPECT_TRUE(f.processes.started[0]->destroyed);
  EXPECT_EQ(f.ends, (std::vector<int>{137, 0}));
}

TEST(Runner, ARunStartedBeforeTheTerminatedOnesEndArrivedOwnsTheNextEnd) {
  RunnerFixture f;
  f.start();
  f.runner.terminate();
  // The child is terminated but its end has not come, so this start drops it and starts a second
  // child.
  f.start();
  ASSERT_EQ(f.processes.started.size(), 2u);
  EXPECT_TRUE(f.processes.started[0]->destroyed);
  f.processes.started[0]->end(137);
  // The late end of the dropped child reaches no handler.
  EXPECT_TRUE(f.ends.empty());
  f.processes.last().output("time=10.00 bitrate=1\r");
  ASSERT_EQ(f.reports.size(), 1u);
  // The new run's figures count against fresh state: 10 of 100 s gives 1000.
  EXPECT_EQ(f.reports[0].first, 1000);
  f.processes.last().end(0);
  EXPECT_EQ(f.ends, std::vector<int>{0});
}

// Catches a failure reported by the statistics line that the encoder prints after the fault
// ("[aac @ 0x…] Qavg: …") or by its closing summary instead of the fault itself.
TEST(Runner, TheFailureReasonIsTheLastLineThatNamesAFault) {
  struct Case {
    const char* name;
    const char* console;
    const char* reason;
  } cases[] = {
      {"the fault is the last line", "time=10.00 bitrate=1\r\nin.avi: Invalid data found\n",
       "in.avi: Invalid data found"},
      {"statistics after the fault",
       "time=10.00 bitrate=1\r\nav_interleaved_write_frame(): No space left on device\n"
       "[aac @ 0x55d0c1a0] Qavg: 908.792\n[aac @ 0x55d0c1a0] 2 frames left in the queue\n"
       "Conversion failed!\n",
       "av_interleaved_write_frame(): No space left on device"},
      {"the later of two faults",
       "time=10.00 bitrate=1\r\nError while decoding stream #0:0\n/out/a.avi: Permission "
       "denied\nConversion failed!\n",
       "/out/a.avi: Permission denied"},
      {"no line names a fault", "time=10.00 bitrate=1\r\nsomething odd\n\nConversion failed!\n",
       "something odd"},
      // A codec library's banners and statistics, as this machine's encoder prints them, are
      // never the reason; its own fault outranks the encoder's guess that follows it.
      {"x265's statistics after the last progress line",
       "x265 [info]: HEVC encoder version 3.5+1-f0c1022b6\ntime=10.00 bitrate=1\r\n"
       "video:33kB audio:9kB subtitle:0kB other streams:0kB global headers:2kB\n"
       "x265 [info]: frame I:      1, Avg QP:27.61  kb/s: 732.00  \n"
       "x265 [info]: consecutive B-frames: 16.7% 0.0% 0.0% 16.7% 66.7% \n\n"
       "encoded 25 frames in 3.46s (7.22 fps), 269.58 kb/s, Avg QP:30.63\n",
       "video:33kB audio:9kB subtitle:0kB other streams:0kB global headers:2kB"},
      {"x265 refuses its settings",
       "time=10.00 bitrate=1\r\n"
       "x265 [info]: using cpu capabilities: MMX2 SSE2Fast LZCNT SSSE3 SSE4.2 AVX FMA3\n"
       "x265 [error]: picture dimensions are out of range for specified level\n"
       "[libx265 @ 0x5608ca298540] Cannot open libx265 encoder.\n"
       "Error initializing output stream 0:0 -- Error while opening encoder for output "
       "stream #0:0 - maybe incorrect parameters such as bit_rate, rate, width or height\n"
       "Conversion failed!\n",
       "x265 [error]: picture dimensions are out of range for specified level"},
      {"SVT-AV1 refuses the frame size",
       "time=10.00 bitrate=1\r\nSvt[info]: SVT [version]:\tSVT-AV1 Encoder Lib v1.4.1\n"
       "Svt[error]: Instance 1: Source Width must be at least 64\n"
       "Svt[error]: Instance 1: Source Height must be at least 64\n"
       "[libsvtav1 @ 0x563b39c02680] Error setting encoder parameters: bad parameter "
       "(0x80001005)\n"
       "Error initializing output stream 0:0 -- Error while opening encoder for output "
       "stream #0:0\nConversion failed!\n",
       "Svt[error]: Instance 1: Source Height must be at least 64"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunnerFixture f;
    f.start();
    f.processes.last().output(c.console);
    // Empty lines, the closing summary and library banners are skipped; an error line outranks
    // plain lines, and a library's error outranks the encoder error lines after it.
    EXPECT_EQ(f.runner.failureReason(), c.reason);
    // None of the later lines carries an elapsed time, so the progress line stays the last one.
    EXPECT_EQ(f.runner.lastConsoleLine(), "time=10.00 bitrate=1");
    f.runner.clearLastLine();
    EXPECT_EQ(f.runner.lastConsoleLine(), "");
    EXPECT_EQ(f.runner.progress(), 0);
    // Ending the run frees the slot, so the following start is accepted.
    f.processes.last().end(1);
    f.start();
    // start clears all remembered console text, so the reason is empty before any output.
    EXPECT_EQ(f.runner.failureReason(), "") << "a new run keeps the last run's reason";
  }
}

// Catches a library banner that overwrote the start of an open progress line being read as
// progress: the hint would show the banner with the tail of the old figures.
TEST(Runner, ABannerOverAnOpenProgressLineIsNotProgress) {
  constexpr const char* kProgress =
      "frame=  250 fps= 30 q=28.0 size=    1024kB time=00:00:10.00 bitrate= 838.9kbits/s "
      "speed=1.2x    ";
  RunnerFixture f;
  f.start();
  // The progress line is closed by a carriage return and keeps its trailing spaces.
  f.processes.last().output(std::string(kProgress) + "\r");
  // The banner line is library chatter: it neither reports progress nor becomes the failure
  // reason.
  f.processes.last().output("Svt[info]: Number of PPCS 54\n");
  ASSERT_EQ(f.reports.size(), 1u);
  EXPECT_EQ(f.reports[0].second, kProgress);
  EXPECT_EQ(f.runner.lastConsoleLine(), kProgress);
  // With no error line, the reason falls back to the last kept text, which is the progress line
  // itself.
  EXPECT_EQ(f.runner.failureReason(), kProgress);
}

}  // namespace
