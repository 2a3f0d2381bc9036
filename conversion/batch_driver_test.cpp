#include "conversion/batch_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/fake_processes.h"
#include "tests/support/fake_seams.h"
#include "tests/support/test_env.h"

namespace {

struct Row {
  const char* title;
  bool checked;
};

/// A driver over a job list with fake processes, prompter, shell and texts, writing into a
/// fresh output folder. The fill records each (row, output path) and gives every job 100 s.
struct DriverFixture {
  TempFolder temp;
  FakeProcesses processes;
  FakePrompter prompter;
  FakeShell shell;
  FakeTextLookup texts;
  UiModel ui;
  JobList list;
  BatchState batch;
  intputrec record;
  ConversionRunner runner{processes, ui, list, batch};
  BatchDriver driver{list, ui, record, runner, batch, prompter, shell, texts};
  std::vector<std::pair<int, std::string>> filled;
  std::optional<std::string> fillError;
  bool preview = false;
  int refreshes = 0;

  explicit DriverFixture(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      JobRow jobRow;
      jobRow.cells[kColumnTitle] = row.title;
      jobRow.cells[kColumnStatus] = "ready";
      jobRow.checked = row.checked;
      list.rows.push_back(jobRow);
    }
    list.info.resize(rows.size());
    list.windows.resize(rows.size());
    ui.add(kOutputFolderEdit).text = folder();
    ui.add(kHintText);
    ui.add(kProgressFill).bounds = Rect{0, 0, 263, 5};
    record.exefile = "/opt/vc/register.dat";
    record.workdir = "/opt/vc/";
    driver.fillJob = [this](int row, const std::string& outputPath) -> std::optional<std::string> {
      filled.emplace_back(row, outputPath);
      if (fillError) return fillError;
      record.infile = "/media/" + list.rows[row].cells[kColumnTitle];
      record.outfile = outputPath;
      record.duration = 100;
      return std::nullopt;
    };
    driver.profileExtension = [] { return std::string(".mp4"); };
    driver.previewActive = [this] { return preview; };
    driver.refreshControlStates = [this] { ++refreshes; };
    runner.refreshControlStates = [this] { ++refreshes; };
  }
  std::string folder() const { return temp.path().string() + "/"; }
  const std::string& status(int row) const { return list.rows[row].cells[kColumnStatus]; }
  std::vector<int> filledRows() const {
    std::vector<int> rows;
    for (const auto& job : filled) rows.push_back(job.first);
    return rows;
  }
  /// Ends the running child with an exit code, as the process facility would.
  void endRun(int exitCode = 0) { processes.last().end(exitCode); }
};

TEST(BatchDriver, ConvertsOnlyCheckedRowsInOrderAndRunsTheFinishActionOnceAfterTheLast) {
  DriverFixture f({{"A.avi", true}, {"B.avi", false}, {"C.avi", true}});
  f.batch.finishAction = kFinishOpenFolder;
  f.driver.bt_startClick();
  EXPECT_TRUE(f.batch.converting);
  EXPECT_EQ(f.batch.currentRow, 0);
  EXPECT_EQ(f.refreshes, 1);
  f.processes.last().output("time=50.00 bitrate=1\r");
  EXPECT_EQ(f.status(0), "50.00%");
  f.endRun();
  EXPECT_EQ(f.status(0), kStatusFinish);
  EXPECT_EQ(f.batch.currentRow, 2);
  EXPECT_TRUE(f.shell.foldersOpened.empty());
  f.endRun();
  EXPECT_EQ(f.filledRows(), (std::vector<int>{0, 2}));
  EXPECT_EQ(f.processes.started.size(), 2u);
  EXPECT_EQ(f.status(1), "ready");
  EXPECT_EQ(f.status(2), kStatusFinish);
  EXPECT_FALSE(f.batch.converting);
  EXPECT_EQ(f.batch.currentRow, 3);
  EXPECT_EQ(f.ui.find(kProgressFill)->bounds->width, 0);
  ASSERT_EQ(f.shell.foldersOpened.size(), 1u);
  EXPECT_EQ(f.shell.foldersOpened[0].first, f.folder());
  EXPECT_EQ(f.shell.foldersOpened[0].second, WindowState::Maximised);
  EXPECT_TRUE(f.prompter.shown.empty());
}

TEST(BatchDriver, StartsAtTheFirstCheckedRowLeavingEarlierRowsUntouched) {
  DriverFixture f({{"one.avi", false}, {"two.avi", false}, {"three.avi", true}});
  f.driver.bt_startClick();
  EXPECT_EQ(f.batch.currentRow, 2);
  f.endRun();
  EXPECT_EQ(f.filledRows(), std::vector<int>{2});
  EXPECT_EQ(f.status(0), "ready");
  EXPECT_EQ(f.status(1), "ready");
  EXPECT_EQ(f.status(2), kStatusFinish);
}

TEST(BatchDriver, TakesPartByTheCheckMarkAsItStandsWhenTheNextRowIsSought) {
  DriverFixture f({{"A.avi", true}, {"B.avi", false}, {"C.avi", true}});
  f.driver.bt_startClick();
  f.list.rows[1].checked = true;
  f.list.rows[2].checked = false;
  f.endRun();
  f.endRun();
  EXPECT_EQ(f.filledRows(), (std::vector<int>{0, 1}));
  EXPECT_EQ(f.status(2), "ready");
}

TEST(BatchDriver, CarriesOutTheChosenFinishAction) {
  struct Case {
    int32_t action;
    size_t foldersOpened;
    int shutDowns;
  } cases[] = {{kFinishNothing, 0, 0},
               {kFinishOpenFolder, 1, 0},
               {kFinishShutDown, 0, 1},
               {5, 0, 0},
               {-1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    DriverFixture f({{"clip.avi", true}});
    f.batch.finishAction = c.action;
    f.driver.bt_startClick();
    f.endRun();
    EXPECT_EQ(f.shell.foldersOpened.size(), c.foldersOpened);
    EXPECT_EQ(f.shell.shutDowns, c.shutDowns);
  }
}

TEST(BatchDriver, RefusesToStartWithAPreviewWithoutRowsOrWithoutACheckedRow) {
  struct Case {
    const char* name;
    std::vector<Row> rows;
    bool preview;
    std::vector<std::pair<std::string, std::string>> boxes;
  } cases[] = {
      {"a preview plays", {{"a.avi", true}}, true, {{"warning", "Stop the preview first."}}},
      {"no rows", {}, false, {}},
      {"no row checked",
       {{"a.avi", false}, {"b.avi", false}},
       false,
       {{"information", "Please select one file."}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DriverFixture f(c.rows);
    f.texts.texts[kPreviewActiveText] = "Stop the preview first.";
    f.preview = c.preview;
    f.driver.bt_startClick();
    std::vector<std::pair<std::string, std::string>> boxes;
    for (const auto& box : f.prompter.shown) boxes.emplace_back(box.kind, box.text);
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_TRUE(f.processes.started.empty());
    EXPECT_FALSE(f.batch.converting);
    EXPECT_EQ(f.refreshes, 0);
  }
}

TEST(BatchDriver, NeverWritesOverAnExistingFile) {
  struct Case {
    const char* title;
    std::vector<std::string> existing;
    const char* output;
  } cases[] = {
      {"clip", {}, "clip.mp4"},
      {"clip", {"clip.mp4"}, "clip_1.mp4"},
      {"clip", {"clip.mp4", "clip_1.mp4"}, "clip_2.mp4"},
      {"my.video", {}, "my.mp4"},
      {"my.video", {"my.mp4"}, "my.video_1.mp4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.title) + " with " + std::to_string(c.existing.size()));
    DriverFixture f({{c.title, true}});
    for (const auto& name : c.existing) std::ofstream(f.folder() + name) << "keep me";
    f.driver.bt_startClick();
    ASSERT_EQ(f.filled.size(), 1u);
    EXPECT_EQ(f.filled[0].second, f.folder() + c.output);
    EXPECT_EQ(f.processes.last().options.argv.back(), f.folder() + c.output);
  }
}

TEST(BatchDriver, KeepsEveryOutputInsideTheOutputFolder) {
  for (const char* title : {"../../escape.avi", "..", "sub/dir/name.avi", ""}) {
    SCOPED_TRACE(title);
    DriverFixture f({{title, true}});
    f.driver.bt_startClick();
    ASSERT_EQ(f.filled.size(), 1u);
    const std::filesystem::path output(f.filled[0].second);
    EXPECT_EQ(output.parent_path().string() + "/", f.folder());
    EXPECT_NE(output.filename(), "..");
  }
}

TEST(BatchDriver, CreatesAMissingOutputFolderAndEndsItWithASlash) {
  DriverFixture f({{"clip.avi", true}});
  const std::string missing = f.temp.file("Out");
  f.ui.find(kOutputFolderEdit)->text = missing;
  f.batch.finishAction = kFinishOpenFolder;
  f.driver.bt_startClick();
  EXPECT_TRUE(std::filesystem::is_directory(missing));
  ASSERT_EQ(f.filled.size(), 1u);
  EXPECT_EQ(f.filled[0].second, missing + "/clip.mp4");
  f.endRun();
  ASSERT_EQ(f.shell.foldersOpened.size(), 1u);
  EXPECT_EQ(f.shell.foldersOpened[0].first, missing + "/");
}

TEST(BatchDriver, AnEmptyOutputFolderEndsTheBatchWithAMessage) {
  for (bool editPresent : {true, false}) {
    SCOPED_TRACE(editPresent);
    DriverFixture f({{"clip.avi", true}});
    if (editPresent) {
      f.ui.find(kOutputFolderEdit)->text.clear();
    } else {
      f.ui = UiModel{};
    }
    f.driver.bt_startClick();
    ASSERT_EQ(f.prompter.shown.size(), 1u);
    EXPECT_EQ(f.prompter.shown[0].kind, "error");
    EXPECT_NE(f.prompter.shown[0].text.find("output folder"), std::string::npos);
    EXPECT_TRUE(f.processes.started.empty());
    EXPECT_FALSE(f.batch.converting);
    EXPECT_FALSE(f.list.isRow(f.batch.currentRow));
    EXPECT_EQ(f.refreshes, 2);
  }
}

TEST(BatchDriver, AFailedEncoderMarksItsRowErrorShowsWhyAndTheBatchGoesOn) {
  DriverFixture f({{"good.avi", true}, {"broken.avi", true}, {"fine.avi", true}});
  f.batch.finishAction = kFinishShutDown;
  f.driver.bt_startClick();
  f.endRun(0);
  f.processes.last().output("broken.avi: Invalid data found when processing input\n");
  f.endRun(1);
  EXPECT_EQ(f.status(1), kStatusError);
  EXPECT_EQ(f.ui.find(kHintText)->text, "broken.avi: Invalid data found when processing input");
  EXPECT_EQ(f.batch.currentRow, 2);
  EXPECT_EQ(f.shell.shutDowns, 0);
  f.endRun(0);
  EXPECT_EQ(f.status(0), kStatusFinish);
  EXPECT_EQ(f.status(2), kStatusFinish);
  EXPECT_EQ(f.shell.shutDowns, 1);
  EXPECT_FALSE(f.batch.converting);
}

TEST(BatchDriver, AFailedLastJobLeavesItsReasonInTheHint) {
  DriverFixture f({{"broken.avi", true}});
  f.driver.bt_startClick();
  f.processes.last().output("Error opening input files: Invalid data\n");
  f.endRun(1);
  EXPECT_EQ(f.status(0), kStatusError);
  EXPECT_EQ(f.ui.find(kHintText)->text, "Error opening input files: Invalid data");
}

TEST(BatchDriver, AStoppedBatchRunsNoFinishActionAndLeavesLaterRows) {
  DriverFixture f({{"A.avi", true}, {"B.avi", true}});
  f.batch.finishAction = kFinishShutDown;
  f.driver.bt_startClick();
  f.runner.bt_pauseClick();
  f.runner.stop();
  EXPECT_EQ(f.processes.last().terminates, 1);
  f.endRun(137);
  EXPECT_EQ(f.status(0), "Stop");
  EXPECT_EQ(f.status(1), "ready");
  EXPECT_EQ(f.shell.shutDowns, 0);
  EXPECT_TRUE(f.shell.foldersOpened.empty());
  EXPECT_FALSE(f.batch.converting);
  EXPECT_EQ(f.processes.started.size(), 1u);
  f.driver.bt_startClick();
  EXPECT_EQ(f.processes.started.size(), 2u);
  EXPECT_TRUE(f.runner.running());
  EXPECT_EQ(f.batch.currentRow, 0);
}

TEST(BatchDriver, AnUnstartableEncoderLeavesTheBatchConvertingUntilStop) {
  DriverFixture f({{"A.avi", true}, {"B.avi", true}});
  f.batch.finishAction = kFinishOpenFolder;
  f.processes.failNextStart = "register.dat: No such file or directory";
  f.driver.bt_startClick();
  ASSERT_EQ(f.prompter.shown.size(), 1u);
  EXPECT_EQ(f.prompter.shown[0].kind, "error");
  EXPECT_EQ(f.prompter.shown[0].text, "register.dat: No such file or directory");
  EXPECT_TRUE(f.batch.converting);
  EXPECT_EQ(f.batch.currentRow, 0);
  f.runner.bt_pauseClick();
  f.runner.stop();
  EXPECT_FALSE(f.batch.converting);
  EXPECT_EQ(f.status(0), "Stop");
  EXPECT_EQ(f.status(1), "ready");
  EXPECT_TRUE(f.shell.foldersOpened.empty());
}

TEST(BatchDriver, AJobThatCannotBeFilledReportsWhyAndStartsNothing) {
  DriverFixture f({{"A.avi", true}});
  f.fillError = "The frame size 320xabc gives no aspect ratio.";
  f.driver.bt_startClick();
  ASSERT_EQ(f.prompter.shown.size(), 1u);
  EXPECT_EQ(f.prompter.shown[0].text, "The frame size 320xabc gives no aspect ratio.");
  EXPECT_TRUE(f.processes.started.empty());
  EXPECT_TRUE(f.batch.converting);
}

TEST(BatchDriver, TheEndOfARunOutsideTheBatchOnlyLeavesTheConvertingState) {
  DriverFixture f({{"A.avi", true}});
  f.batch.currentRow = f.list.count();
  f.batch.converting = true;
  ASSERT_EQ(f.runner.start(f.record), std::nullopt);
  f.endRun(0);
  EXPECT_FALSE(f.batch.converting);
  EXPECT_EQ(f.status(0), "ready");
  EXPECT_EQ(f.refreshes, 1);
}

}  // namespace
