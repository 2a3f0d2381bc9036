#include "conversion/runner.h"

#include <gtest/gtest.h>

#include "tests/support/fake_processes.h"

namespace {

constexpr Rect kFillStart{40, 300, 263, 9};

/// A runner over a two-row list with the skin's fill, hint and the pause menu item present.
struct RunnerFixture {
  FakeProcesses processes;
  UiModel ui;
  JobList list;
  BatchState batch;
  ConversionRunner runner{processes, ui, list, batch};
  intputrec record;
  int refreshes = 0;

  explicit RunnerFixture(bool withSkin = true) {
    list.rows.resize(2);
    list.rows[0].cells[kColumnStatus] = "untouched";
    list.rows[1].cells[kColumnStatus] = "untouched";
    ui.add(kPauseMenuItem).text = kContinueCaption;
    if (withSkin) {
      ui.add(kProgressFill).bounds = kFillStart;
      ui.add(kHintText);
    }
    runner.refreshControlStates = [this] { ++refreshes; };
    record.exefile = "/opt/vc/register.dat";
    record.workdir = "/opt/vc/";
    record.infile = "/media/in file.avi";
    record.outfile = "/media/out/in file.mp4";
    record.videoopt = " -r 25 -b 800000";
    record.startopt = " -ss 00:00:00";
    record.lengthopt = " -t 00:01:40";
    record.duration = 100;
    batch.converting = true;
    batch.currentRow = 1;
  }
  int fillWidth() const { return ui.find(kProgressFill)->bounds->width; }
  const std::string& hint() const { return ui.find(kHintText)->text; }
  const std::string& status(int row) const { return list.rows[row].cells[kColumnStatus]; }
};

TEST(Runner, StartsTheRecordsArgvInItsFolderAtIdlePriorityInTheRunningState) {
  RunnerFixture f;
  ASSERT_EQ(f.runner.start(f.record), std::nullopt);
  ASSERT_EQ(f.processes.started.size(), 1u);
  const ProcessOptions& options = f.processes.last().options;
  EXPECT_EQ(options.argv, commandArgv(f.record));
  EXPECT_EQ(options.argv.front(), "/opt/vc/register.dat");
  EXPECT_EQ(options.workdir, "/opt/vc/");
  EXPECT_TRUE(options.idlePriority);
  EXPECT_TRUE(f.runner.running());
  EXPECT_TRUE(f.runner.active());
  EXPECT_EQ(f.ui.find(kPauseMenuItem)->text, kPauseCaption);
}

TEST(Runner, ReportsAStartFailureWithItsReasonAndNoEnd) {
  RunnerFixture f;
  int ends = 0;
  f.runner.onRunEnded = [&](int) { ++ends; };
  f.processes.failNextStart = "register.dat: No such file or directory";
  EXPECT_EQ(f.runner.start(f.record), "register.dat: No such file or directory");
  EXPECT_FALSE(f.runner.active());
  EXPECT_EQ(ends, 0);
}

TEST(Runner, RefusesASecondChildWhileOneRuns) {
  RunnerFixture f;
  ASSERT_EQ(f.runner.start(f.record), std::nullopt);
  EXPECT_NE(f.runner.start(f.record), std::nullopt);
  EXPECT_EQ(f.processes.started.size(), 1u);
}

TEST(Runner, ShowsProgressInTheStatusCellTheFillAndTheHint) {
  struct Case {
    const char* name;
    int32_t duration;
    std::string output;
    const char* status;
    int width;
  } cases[] = {
      {"ten percent", 100, "frame= 250 time=10.00 bitrate= 838.9kbits/s\r", "10.00%", 26},
      {"half", 200, "time=100.00 bitrate=1.0kbits/s\r", "50.00%", 132},
      {"past the end keeps the fill full", 250, "time=251.00 bitrate=1\r", "100.40%", 263},
      {"today's clock form", 130, "time=00:01:05.20 bitrate=1.0kbits/s speed=1x\r", "50.00%", 132},
      {"no duration leaves the fill empty", 0, "time=5.00 bitrate=1\r", "00.00%", 0},
      {"a line ending in a line feed", 100, "time=50.00 bitrate=1\n", "50.00%", 132},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunnerFixture f;
    f.record.duration = c.duration;
    ASSERT_EQ(f.runner.start(f.record), std::nullopt);
    f.processes.last().output(c.output);
    EXPECT_EQ(f.status(1), c.status);
    EXPECT_EQ(f.status(0), "untouched");
    const Rect fill = *f.ui.find(kProgressFill)->bounds;
    EXPECT_EQ(fill, (Rect{kFillStart.left, kFillStart.top, c.width, kFillStart.height}));
    EXPECT_EQ(f.hint(), f.runner.lastConsoleLine());
    EXPECT_NE(f.hint().find("time="), std::string::npos);
  }
}

TEST(Runner, LinesWithoutAUsableFigureChangeNoProgress) {
  const char* lines[] = {
      "Input #0, avi, from 'in.avi':\n", "time=10 bitrate=1\r",   "bitrate=1 time=10.00\r",
      "time=N/A bitrate=N/A\r",          "time=0.00 bitrate=1\r", "time=-00:00:00.02 bitrate=1\r",
      "time=100001.00 bitrate=1\r",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    RunnerFixture f;
    ASSERT_EQ(f.runner.start(f.record), std::nullopt);
    f.processes.last().output("time=20.00 bitrate=1\n");
    const int repaints = f.ui.find(kProgressFill)->repaints;
    f.processes.last().output(line);
    EXPECT_EQ(f.status(1), "20.00%");
    EXPECT_EQ(f.runner.progress(), 2000);
    EXPECT_EQ(f.ui.find(kProgressFill)->repaints, repaints);
    EXPECT_EQ(f.hint(), "time=20.00 bitrate=1");
  }
}

TEST(Runner, AFigureSplitOverTwoChunksCountsOnceComplete) {
  RunnerFixture f;
  ASSERT_EQ(f.runner.start(f.record), std::nullopt);
  f.processes.last().output("frame=1 time=4");
  EXPECT_EQ(f.status(1), "untouched");
  f.processes.last().output("2.00 bitrate=1\r");
  EXPECT_EQ(f.status(1), "42.00%");
}

TEST(Runner, ShowsProgressInTheStatusCellAloneWithoutASkin) {
  RunnerFixture f(/*withSkin=*/false);
  ASSERT_EQ(f.runner.start(f.record), std::nullopt);
  f.processes.last().output("time=10.00 bitrate=1\r");
  EXPECT_EQ(f.status(1), "10.00%");
  EXPECT_FALSE(f.ui.has(kProgressFill));
  EXPECT_FALSE(f.ui.has(kHintText));
}

TEST(Runner, ShowsNoStatusWhenTheCurrentRowIsNoRow) {
  for (int32_t row : {-1, 2, 3}) {
    SCOPED_TRACE(row);
    RunnerFixture f;
    f.batch.currentRow = row;
    ASSERT_EQ(f.runner.start(f.record), std::nullopt);
    f.processes.last().output("time=10.00 bitrate=1\r");
    EXPECT_EQ(f.status(0), "untouched");
    EXPECT_EQ(f.status(1), "untouched");
    EXPECT_EQ(f.fillWidth(), 26);
  }
}

TEST(Runner, PauseToggleSuspendsAndResumesOnlyWhileConverting) {
  RunnerFixture f;
  ASSERT_EQ(f.runner.start(f.record), std::nullopt);
  FakeChild& child = f.processes.last();
  struct Step {
    bool converting;
    int suspends;
    int resumes;
    const char* caption;
    bool running;
  } steps[] = {
      {true, 1, 0, kContinueCaption, false},
      {true, 1, 1, kPauseCaption, true},
      {false, 1, 1, kPauseCaption, true},
      {true, 2, 1, kContinueCaption, false},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    f.batch.converting = steps[i].converting;
    i % 2 == 0 ? f.runner.bt_pauseClick() : f.runner.Pause1Click();
    EXPECT_EQ(child.suspends, steps[i].suspends);
    EXPECT_EQ(child.resumes, steps[i].resumes);
    EXPECT_EQ(f.ui.find(kPauseMenuItem)->text, steps[i].caption);
    EXPECT_EQ(f.runner.running(), steps[i].running);
  }
}

TEST(Runner, StopEndsTheChildMarksTheRowAndLeavesTheBatch) {
  RunnerFixture f;
  ASSERT_EQ(f.runner.start(f.record), std::nullopt);
  f.processes.last().output("time=50.00 bitrate=1\r");
  f.runner.bt_pauseClick();
  f.runner.stop();
  EXPECT_EQ(f.processes.last().terminates, 1);
  EXPECT_EQ(f.status(1), "Stop");
  EXPECT_EQ(f.status(0), "untouched");
  EXPECT_EQ(f.fillWidth(), 0);
  EXPECT_EQ(f.runner.progress(), 0);
  EXPECT_EQ(f.batch.currentRow, 3);
  EXPECT_FALSE(f.batch.converting);
  EXPECT_EQ(f.refreshes, 1);
}

TEST(Runner, StopOutsideABatchDoesNothing) {
  RunnerFixture f;
  ASSERT_EQ(f.runner.start(f.record), std::nullopt);
  f.batch.converting = false;
  f.runner.stop();
  EXPECT_EQ(f.processes.last().terminates, 0);
  EXPECT_EQ(f.status(1), "untouched");
  EXPECT_EQ(f.batch.currentRow, 1);
  EXPECT_EQ(f.refreshes, 0);
}

TEST(Runner, TheEndReachesTheHandlerOnceAndANewRunStartsRunning) {
  RunnerFixture f;
  std::vector<int> ends;
  f.runner.onRunEnded = [&](int code) { ends.push_back(code); };
  ASSERT_EQ(f.runner.start(f.record), std::nullopt);
  f.runner.bt_pauseClick();
  f.runner.stop();
  f.processes.last().end(137);
  EXPECT_EQ(ends, std::vector<int>{137});
  EXPECT_FALSE(f.runner.active());
  f.batch.converting = true;
  ASSERT_EQ(f.runner.start(f.record), std::nullopt);
  EXPECT_TRUE(f.runner.running());
  EXPECT_EQ(f.ui.find(kPauseMenuItem)->text, kPauseCaption);
  // The ended child is released at the next end, never inside its own end callback.
  EXPECT_FALSE(f.processes.started[0]->destroyed);
  f.processes.last().end(0);
  EXPECT_TRUE(f.processes.started[0]->destroyed);
  EXPECT_EQ(ends, (std::vector<int>{137, 0}));
}

TEST(Runner, ARunStartedBeforeTheStoppedOnesEndArrivedOwnsTheNextEnd) {
  RunnerFixture f;
  std::vector<int> ends;
  f.runner.onRunEnded = [&](int code) { ends.push_back(code); };
  ASSERT_EQ(f.runner.start(f.record), std::nullopt);
  f.runner.stop();
  f.batch.converting = true;
  f.batch.currentRow = 1;
  ASSERT_EQ(f.runner.start(f.record), std::nullopt);
  ASSERT_EQ(f.processes.started.size(), 2u);
  EXPECT_TRUE(f.processes.started[0]->destroyed);
  f.processes.started[0]->end(137);
  EXPECT_TRUE(ends.empty());
  f.processes.last().output("time=10.00 bitrate=1\r");
  EXPECT_EQ(f.status(1), "10.00%");
  f.processes.last().end(0);
  EXPECT_EQ(ends, std::vector<int>{0});
}

TEST(Runner, KeepsTheEncodersLastWordsWhenAskedAndForgetsThemOtherwise) {
  RunnerFixture f;
  ASSERT_EQ(f.runner.start(f.record), std::nullopt);
  f.processes.last().output("time=10.00 bitrate=1\r\nin.avi: Invalid data found\n");
  EXPECT_EQ(f.runner.lastConsoleText(), "in.avi: Invalid data found");
  EXPECT_EQ(f.runner.lastConsoleLine(), "time=10.00 bitrate=1");
  f.runner.clearLastLine(LastLine::KeepEncoderText);
  f.runner.showProgress(0);
  EXPECT_EQ(f.hint(), "in.avi: Invalid data found");
  f.runner.clearLastLine();
  f.runner.showProgress(0);
  EXPECT_EQ(f.hint(), "");
}

}  // namespace
