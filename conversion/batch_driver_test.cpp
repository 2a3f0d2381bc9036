/*
 * Exercises BatchDriver through DriverFixture, which builds a job list, wires the driver's events
 * into maps and counters, and drives each encoder by hand. output() feeds a child a line, and
 * end() ends its run, which reaches the driver's end-of-run handling. Expectations read row
 * statuses, the hint, the started encoders' arguments, the boxes shown, the shell's calls and the
 * files in a temporary folder. Checks that leave files at once alone see one encoder at a time, so
 * endRun on the last child moves the batch on. Checks with several at once end children by their
 * index in started.
 */
#include "conversion/batch_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "platform/system_files.h"
#include "profiles/quality_tables.h"
#include "tests/support/fake_processes.h"
#include "tests/support/fake_seams.h"
#include "tests/support/shipped_profile.h"
#include "tests/support/test_env.h"

namespace {

/// A row's status as the driver last told it; a row it never told of is waiting.
struct RowStatus {
  // A row never told of compares equal to kWaiting, so untouched rows can be checked against it.
  JobStatus status = JobStatus::Waiting;
  int32_t progress = 0;
  // Equality compares status and progress, so kFinish only matches a Finish told with progress 0.
  bool operator==(const RowStatus&) const = default;
};

// GoogleTest finds this overload to print a mismatching RowStatus as its status name and progress.
void PrintTo(const RowStatus& shown, std::ostream* out) {
  *out << jobStatusName(shown.status) << " at " << shown.progress;
}

const RowStatus kWaiting{};
const RowStatus kFinish{JobStatus::Finish};
const RowStatus kError{JobStatus::Error};
const RowStatus kStop{JobStatus::Stop};

RowStatus running(int32_t progress) {
  return {JobStatus::Running, progress};
}

RowStatus paused(int32_t progress) {
  return {JobStatus::Paused, progress};
}

struct Row {
  const char* title;
  bool checked;
  // One case sets "unknown" to make a frame size that cannot be read.
  const char* resolution = "320x240";  ///< as the probe gave it
};

/// A driver over a job list with fake processes, prompter, shell and texts, converting with
/// the shipped profile 104 (".avi") into a fresh output folder. The window's part is played by
/// the fixture: the rows' statuses, the progress and its line are kept.
struct DriverFixture {
  TempFolder temp;
  FakeProcesses processes;
  FakePrompter prompter;
  FakeShell shell;
  FakeTextLookup texts;
  SystemFiles files;
  ShippedProfile shipped = loadShippedProfile(104);
  JobList list;
  BatchState batch;
  intputrec record;
  // Declared after every member it refers to, since members are initialised in declaration order.
  BatchDriver driver{BatchContext{list, shipped.profile, shipped.boxes, record, processes, batch,
                                  prompter, shell, texts, files}};
  std::string outputText;
  std::map<int, RowStatus> statuses;
  // -1 until the first progress event, so it differs from the 0 that an ended job sends.
  int32_t progress = -1;
  std::string hint;
  std::vector<bool> pauses;
  bool preview = false;
  // Counts Converting changes, as the start and end of a batch make them.
  int refreshes = 0;

  // folder() reads temp, which is declared earlier and so already exists.
  explicit DriverFixture(const std::vector<Row>& rows) : outputText(folder()) {
    for (const Row& row : rows) {
      JobRow jobRow;
      jobRow.cells[kColumnTitle] = row.title;
      jobRow.checked = row.checked;
      Toriginalinfo info;
      info.filename = "/media/" + std::string(row.title);
      info.resolution = row.resolution;
      // A length of 100 seconds: progress at time=50.00 shows as 5000, and at time=25.00 as 2500.
      info.duration = "00:01:40";
      info.videobit = "800";
      info.audiobit = "128";
      list.append(jobRow, info, TimeWindow{100, 0, 100});
    }
    record.exefile = "/opt/vc/register.dat";
    record.workdir = "/opt/vc/";
    driver.previewActive = [this] { return preview; };
    batch.observers.add([this](BatchChange change) {
      if (change == BatchChange::Converting) ++refreshes;
    });
    driver.events.rowStatus = [this](int row, JobStatus status, int32_t value) {
      statuses[row] = RowStatus{status, value};
    };
    driver.events.progress = [this](int, int32_t value, const std::string& line) {
      progress = value;
      hint = line;
    };
    driver.events.pauseChanged = [this](bool paused) { pauses.push_back(paused); };
  }
  std::string folder() const { return temp.path().string() + "/"; }
  void start() { driver.bt_startClick(outputText); }
  RowStatus status(int row) const {
    const auto told = statuses.find(row);
    return told == statuses.end() ? kWaiting : told->second;
  }
  /// The output path each started encoder was given, in start order.
  std::vector<std::string> outputs() const {
    std::vector<std::string> paths;
    for (const auto& child : processes.started) paths.push_back(child->options.argv.back());
    return paths;
  }
  /// The source each started encoder was given, in start order.
  std::vector<std::string> inputs() const {
    std::vector<std::string> paths;
    for (const auto& child : processes.started) paths.push_back(child->options.argv[3]);
    return paths;
  }
  /// Ends the running child with an exit code, as the process facility would.
  void endRun(int exitCode = 0) { processes.last().end(exitCode); }
};

TEST(BatchDriver, ConvertsOnlyCheckedRowsInOrderAndRunsTheFinishActionOnceAfterTheLast) {
  DriverFixture f({{"A.avi", true}, {"B.avi", false}, {"C.avi", true}});
  f.batch.finishAction = kFinishOpenFolder;
  f.start();
  EXPECT_TRUE(f.batch.converting);
  // Row 0 is the first checked row, so it is the current row while A converts.
  EXPECT_EQ(f.batch.currentRow, 0);
  EXPECT_EQ(f.refreshes, 1);
  f.processes.last().output("time=50.00 bitrate=1\r");
  EXPECT_EQ(f.status(0), running(5000));
  EXPECT_EQ(f.progress, 5000);
  // The trailing carriage return is not part of the hint.
  EXPECT_EQ(f.hint, "time=50.00 bitrate=1");
  f.endRun();
  EXPECT_EQ(f.status(0), kFinish);
  // The unchecked row 1 is passed, and the finish action waits for C.
  EXPECT_EQ(f.batch.currentRow, 2);
  EXPECT_TRUE(f.shell.foldersOpened.empty());
  f.endRun();
  EXPECT_EQ(f.inputs(), (std::vector<std::string>{"/media/A.avi", "/media/C.avi"}));
  EXPECT_EQ(f.status(1), kWaiting);
  EXPECT_EQ(f.status(2), kFinish);
  EXPECT_FALSE(f.batch.converting);
  // Three rows, so the current row ends at 3, one past the last.
  EXPECT_EQ(f.batch.currentRow, 3);
  EXPECT_EQ(f.progress, 0);
  ASSERT_EQ(f.shell.foldersOpened.size(), 1u);
  EXPECT_EQ(f.shell.foldersOpened[0].first, f.folder());
  EXPECT_EQ(f.shell.foldersOpened[0].second, WindowState::Maximised);
  EXPECT_TRUE(f.prompter.shown.empty());
}

TEST(BatchDriver, StartsAtTheFirstCheckedRowLeavingEarlierRowsUntouched) {
  DriverFixture f({{"one.avi", false}, {"two.avi", false}, {"three.avi", true}});
  f.start();
  EXPECT_EQ(f.batch.currentRow, 2);
  f.endRun();
  EXPECT_EQ(f.inputs(), std::vector<std::string>{"/media/three.avi"});
  EXPECT_EQ(f.status(0), kWaiting);
  EXPECT_EQ(f.status(1), kWaiting);
  EXPECT_EQ(f.status(2), kFinish);
}

TEST(BatchDriver, TakesPartByTheCheckMarkAsItStandsWhenTheNextRowIsSought) {
  DriverFixture f({{"A.avi", true}, {"B.avi", false}, {"C.avi", true}});
  f.start();
  // The check marks change after the start: B is now checked and C is not, and the next search
  // sees the change.
  f.list.setChecked(1, true);
  f.list.setChecked(2, false);
  f.endRun();
  f.endRun();
  EXPECT_EQ(f.inputs(), (std::vector<std::string>{"/media/A.avi", "/media/B.avi"}));
  EXPECT_EQ(f.status(2), kWaiting);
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
  // Values 5 and -1 are no finish action and fall to the default case, so nothing is opened or
  // shut down.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    DriverFixture f({{"clip.avi", true}});
    f.batch.finishAction = c.action;
    f.start();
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
  // Only the no-checked-row case shows a box; an empty list refuses quietly.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DriverFixture f(c.rows);
    // The preview text is looked up by kPreviewActiveText, so each case fills it before starting.
    f.texts.texts[kPreviewActiveText] = "Stop the preview first.";
    f.preview = c.preview;
    f.start();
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
      {"clip", {}, "clip.avi"},
      {"clip", {"clip.avi"}, "clip_1.avi"},
      {"clip", {"clip.avi", "clip_1.avi"}, "clip_2.avi"},
      {"my.video", {}, "my.video.avi"},
      {"my.video", {"my.video.avi"}, "my.video_1.avi"},
      {"clip.mkv", {"clip.avi"}, "clip_1.avi"},
  };
  // Each existing name makes the reserved name take the next free counter: clip.avi taken gives
  // clip_1.avi, and both clip.avi and clip_1.avi taken give clip_2.avi.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.title) + " with " + std::to_string(c.existing.size()));
    DriverFixture f({{c.title, true}});
    // The existing files are written before the start, so the reservation has to pass them.
    for (const auto& name : c.existing) std::ofstream(f.folder() + name) << "keep me";
    f.start();
    EXPECT_EQ(f.outputs(), std::vector<std::string>{f.folder() + c.output});
  }
}

TEST(BatchDriver, KeepsEveryOutputInsideTheOutputFolder) {
  // Titles that climb out with .., name subfolders, or are empty must still give a file directly
  // inside the output folder.
  for (const char* title : {"../../escape.avi", "..", "sub/dir/name.avi", ""}) {
    SCOPED_TRACE(title);
    DriverFixture f({{title, true}});
    f.start();
    ASSERT_EQ(f.outputs().size(), 1u);
    const std::filesystem::path output(f.outputs()[0]);
    EXPECT_EQ(output.parent_path().string() + "/", f.folder());
    EXPECT_NE(output.filename(), "..");
  }
}

TEST(BatchDriver, CreatesAMissingOutputFolderAndEndsItWithASlash) {
  DriverFixture f({{"clip.avi", true}});
  // A path inside the temporary folder that does not exist yet.
  const std::string missing = f.temp.file("Out");
  f.outputText = missing;
  f.batch.finishAction = kFinishOpenFolder;
  f.start();
  EXPECT_TRUE(std::filesystem::is_directory(missing));
  EXPECT_EQ(f.outputs(), std::vector<std::string>{missing + "/clip.avi"});
  f.endRun();
  ASSERT_EQ(f.shell.foldersOpened.size(), 1u);
  // The opened folder gets the trailing slash the text lacked.
  EXPECT_EQ(f.shell.foldersOpened[0].first, missing + "/");
}

TEST(BatchDriver, AnEmptyOutputFolderEndsTheBatchWithAMessage) {
  {
    DriverFixture f({{"clip.avi", true}});
    f.outputText.clear();
    f.start();
    ASSERT_EQ(f.prompter.shown.size(), 1u);
    EXPECT_EQ(f.prompter.shown[0].kind, "error");
    EXPECT_NE(f.prompter.shown[0].text.find("output folder"), std::string::npos);
    EXPECT_TRUE(f.processes.started.empty());
    EXPECT_FALSE(f.batch.converting);
    EXPECT_FALSE(f.list.isRow(f.batch.currentRow));
    // Two changes: converting is set at the start and cleared by endBatch once the folder is
    // missing.
    EXPECT_EQ(f.refreshes, 2);
  }
}

TEST(BatchDriver, AFailedEncoderMarksItsRowErrorShowsWhyAndTheBatchGoesOn) {
  DriverFixture f({{"good.avi", true}, {"broken.avi", true}, {"fine.avi", true}});
  f.batch.finishAction = kFinishShutDown;
  f.start();
  // Each endRun ends the current child: good.avi finishes, then broken.avi fails with exit 1.
  f.endRun(0);
  // The encoder's last output line becomes the failed row's reason and hint.
  f.processes.last().output("broken.avi: Invalid data found when processing input\n");
  f.endRun(1);
  EXPECT_EQ(f.status(1), kError);
  EXPECT_EQ(f.hint, "broken.avi: Invalid data found when processing input");
  EXPECT_EQ(f.batch.currentRow, 2);
  // No shutdown yet, since row 2 still has to run.
  EXPECT_EQ(f.shell.shutDowns, 0);
  f.endRun(0);
  EXPECT_EQ(f.status(0), kFinish);
  EXPECT_EQ(f.status(2), kFinish);
  // fine.avi finishing ends the batch, and only then does the shutdown run.
  EXPECT_EQ(f.shell.shutDowns, 1);
  EXPECT_FALSE(f.batch.converting);
}

TEST(BatchDriver, AFailedLastJobLeavesItsReasonInTheHint) {
  DriverFixture f({{"broken.avi", true}});
  f.start();
  f.processes.last().output("Error opening input files: Invalid data\n");
  f.endRun(1);
  EXPECT_EQ(f.status(0), kError);
  EXPECT_EQ(f.hint, "Error opening input files: Invalid data");
}

TEST(BatchDriver, AStoppedBatchRunsNoFinishActionAndLeavesLaterRows) {
  DriverFixture f({{"A.avi", true}, {"B.avi", true}});
  f.batch.finishAction = kFinishShutDown;
  f.start();
  f.driver.bt_pauseClick();
  // false comes from the start, true from the pause.
  EXPECT_EQ(f.pauses, (std::vector<bool>{false, true}));
  f.driver.stop();
  EXPECT_EQ(f.processes.last().terminates, 1);
  // 137 arrives after stop cleared the slot, so it changes no status.
  f.endRun(137);
  EXPECT_EQ(f.status(0), kStop);
  EXPECT_EQ(f.status(1), kWaiting);
  EXPECT_EQ(f.shell.shutDowns, 0);
  EXPECT_TRUE(f.shell.foldersOpened.empty());
  EXPECT_FALSE(f.batch.converting);
  EXPECT_EQ(f.processes.started.size(), 1u);
  // A new start searches from the top, so A is converted again at row 0.
  f.start();
  EXPECT_EQ(f.processes.started.size(), 2u);
  EXPECT_EQ(f.driver.runningJobs(), 1);
  EXPECT_EQ(f.batch.currentRow, 0);
}

// Catches a job that cannot start leaving the batch converting with nothing running, a box
// per failed job that an unattended batch would wait on, and a batch that ends early.
TEST(BatchDriver, AJobThatCannotStartEndsErrorWithItsReasonAndTheBatchGoesOn) {
  // 251 characters plus .avi make the name the prepare step takes; the next candidate adds a
  // counter and grows longer, and the reason expected for it is File name too long.
  const std::string longTitle(251, 'n');
  struct Case {
    const char* name;
    std::string title;
    std::function<void(DriverFixture&)> prepare;  ///< before the start
    std::function<void(DriverFixture&)> beforeB;  ///< once the first job runs
    const char* reason;                           ///< a part of B's reason
  } cases[] = {
      {"no free output name", longTitle,
       [&](DriverFixture& f) { std::ofstream(f.folder() + longTitle + ".avi") << "taken"; },
       [](DriverFixture&) {}, "File name too long"},
      {"frame size not readable", "B.avi",
       [](DriverFixture& f) {
         // Picking the original size makes the frame size come from B's resolution, "unknown",
         // which cannot be read.
         ASSERT_TRUE(f.shipped.boxes.pick(QualityList::size,
                                          f.shipped.boxes.cb_size.indexOf(kOriginalSizeEntry)));
       },
       [](DriverFixture&) {}, "the frame size \"unknown\" is not a width and a height"},
      {"encoder cannot start", "B.avi", [](DriverFixture&) {},
       [](DriverFixture& f) { f.processes.failNextStart = "register.dat: No such file"; },
       "register.dat: No such file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DriverFixture f({{"A.avi", true}, {c.title.c_str(), true, "unknown"}, {"C.avi", true}});
    std::vector<std::pair<int, JobEnd>> ends;
    f.driver.events.jobEnded = [&](int row, const JobEnd& end) { ends.emplace_back(row, end); };
    f.batch.finishAction = kFinishShutDown;
    c.prepare(f);
    f.start();
    // One encoder at a time: only A has started.
    ASSERT_EQ(f.processes.started.size(), 1u);
    c.beforeB(f);
    // A's end tries B, which fails to start and ends Error, and C starts in the same slot at once.
    f.endRun(0);
    EXPECT_EQ(f.status(1), kError);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[1].first, 1);
    EXPECT_NE(ends[1].second.reason.find(c.reason), std::string::npos) << ends[1].second.reason;
    EXPECT_EQ(f.hint, ends[1].second.reason) << "the hint tells why the row failed";
    EXPECT_TRUE(f.batch.converting);
    EXPECT_EQ(f.batch.currentRow, 2);
    EXPECT_TRUE(f.prompter.shown.empty()) << "a failed job waits for the user";
    f.endRun(0);
    EXPECT_EQ(f.inputs(), (std::vector<std::string>{"/media/A.avi", "/media/C.avi"}));
    EXPECT_EQ(f.status(0), kFinish);
    EXPECT_EQ(f.status(2), kFinish);
    EXPECT_FALSE(f.batch.converting);
    EXPECT_EQ(f.shell.shutDowns, 1);
    ASSERT_EQ(f.prompter.shown.size(), 1u);
    EXPECT_EQ(f.prompter.shown[0].kind, "information");
    // 1 of 3: A and B had ended when C finished, and the box lists only B.
    EXPECT_EQ(f.prompter.shown[0].text,
              "1 of 3 files could not be converted:\n" + c.title + ": " + ends[1].second.reason);
  }
}

// Catches jobs run one after another despite the setting, two jobs sharing an output name, a
// failed job that stops the others, and a finish action run before the last job ends.
TEST(BatchDriver, SeveralFilesAtOnceEachRunTheirOwnJobAndTheFinishActionRunsOnceAfterTheLast) {
  DriverFixture f(
      {{"A.avi", true}, {"B.avi", false}, {"C.avi", true}, {"D.avi", true}, {"E.avi", true}});
  // Row 1 is unchecked, so the first two jobs are A and C.
  f.batch.filesAtOnce = 2;
  f.batch.finishAction = kFinishOpenFolder;
  f.start();
  ASSERT_EQ(f.inputs(), (std::vector<std::string>{"/media/A.avi", "/media/C.avi"}));
  EXPECT_EQ(f.driver.runningJobs(), 2);
  EXPECT_EQ(f.batch.currentRow, 2);
  f.processes.started[0]->output("time=25.00 bitrate=1\r");
  f.processes.started[1]->output("time=50.00 bitrate=1\r");
  EXPECT_EQ(f.status(0), running(2500));
  EXPECT_EQ(f.status(2), running(5000));
  // C ends first and D takes its place; A fails and E takes its place.
  f.processes.started[1]->end(0);
  EXPECT_EQ(f.status(2), kFinish);
  // D is started[2]; after A's failure, E becomes started[3].
  EXPECT_EQ(f.inputs().back(), "/media/D.avi");
  f.processes.started[0]->output("A.avi: Invalid data found when processing input\n");
  f.processes.started[0]->end(1);
  EXPECT_EQ(f.status(0), kError);
  EXPECT_EQ(f.inputs().back(), "/media/E.avi");
  EXPECT_EQ(f.driver.runningJobs(), 2);
  f.processes.started[3]->end(0);
  EXPECT_TRUE(f.batch.converting);
  EXPECT_TRUE(f.shell.foldersOpened.empty());
  f.processes.started[2]->end(0);
  EXPECT_FALSE(f.batch.converting);
  EXPECT_EQ(f.status(1), kWaiting);
  EXPECT_EQ(f.status(3), kFinish);
  EXPECT_EQ(f.status(4), kFinish);
  EXPECT_EQ(f.shell.foldersOpened.size(), 1u);
  ASSERT_EQ(f.prompter.shown.size(), 1u);
  // A's title is followed by its reason, which itself begins with the encoder's "A.avi:", hence
  // the doubled name; 4 counts A, C, D and E.
  EXPECT_EQ(f.prompter.shown[0].text,
            "1 of 4 files could not be converted:\nA.avi: A.avi: Invalid data found when "
            "processing input");
  std::vector<std::string> outputs = f.outputs();
  std::sort(outputs.begin(), outputs.end());
  // After sorting, unique finds no equal neighbours, so no two jobs shared an output name.
  EXPECT_EQ(std::unique(outputs.begin(), outputs.end()), outputs.end());
}

// Catches a pause that halts one job of several, a job that starts while the batch is halted,
// and a stop that leaves an encoder running or its half-written output behind.
TEST(BatchDriver, PauseAndStopActOnEveryRunningJob) {
  DriverFixture f({{"A.avi", true}, {"B.avi", true}, {"C.avi", true}});
  f.batch.filesAtOnce = 2;
  f.start();
  // Each running child reports 10 of 100 seconds, shown as 1000.
  for (const auto& child : f.processes.started) child->output("time=10.00 bitrate=1\r");
  f.driver.bt_pauseClick();
  EXPECT_EQ(f.processes.started[0]->suspends, 1);
  EXPECT_EQ(f.processes.started[1]->suspends, 1);
  // Both rows keep their last progress while Paused.
  EXPECT_EQ(f.status(0), paused(1000));
  EXPECT_EQ(f.status(1), paused(1000));
  // A job that ends while the batch is halted leaves its place free until it continues.
  f.processes.started[0]->end(0);
  EXPECT_EQ(f.processes.started.size(), 2u);
  // Continuing resumes B and starts C in A's freed place.
  f.driver.bt_pauseClick();
  EXPECT_EQ(f.processes.started[1]->resumes, 1);
  EXPECT_EQ(f.status(1), running(1000));
  ASSERT_EQ(f.processes.started.size(), 3u);
  // Every output, A's finished one included, gets content; the stop has to remove only the outputs
  // of B and C.
  for (const std::string& output : f.outputs()) std::ofstream(output) << "half";
  f.driver.stop();
  EXPECT_EQ(f.processes.started[1]->terminates, 1);
  EXPECT_EQ(f.processes.started[2]->terminates, 1);
  EXPECT_EQ(f.status(0), kFinish);
  EXPECT_EQ(f.status(1), kStop);
  EXPECT_EQ(f.status(2), kStop);
  // A's output survives because its slot no longer holds it as unfinished.
  EXPECT_TRUE(std::filesystem::exists(f.outputs()[0]));
  EXPECT_FALSE(std::filesystem::exists(f.outputs()[1]));
  EXPECT_FALSE(std::filesystem::exists(f.outputs()[2]));
  EXPECT_FALSE(f.batch.converting);
  // The stopped runs' ends, arriving later, change nothing.
  const int refreshes = f.refreshes;
  f.processes.started[1]->end(137);
  f.processes.started[2]->end(137);
  EXPECT_EQ(f.status(1), kStop);
  // No Converting change follows the late ends.
  EXPECT_EQ(f.refreshes, refreshes);
  EXPECT_EQ(f.processes.started.size(), 3u);
}

}  // namespace

namespace {

// Catches a second start that rewinds the batch under the running encoder: the wrong row
// would be marked and a file converted twice.
TEST(BatchDriver, AStartDuringABatchChangesNothing) {
  DriverFixture f({{"A.avi", true}, {"B.avi", true}});
  f.start();
  f.endRun();
  ASSERT_EQ(f.batch.currentRow, 1);
  const int refreshes = f.refreshes;
  // The second start returns at once because the batch is converting.
  f.start();
  EXPECT_EQ(f.batch.currentRow, 1);
  EXPECT_EQ(f.processes.started.size(), 2u);
  EXPECT_EQ(f.refreshes, refreshes);
  EXPECT_TRUE(f.prompter.shown.empty());
  f.endRun();
  EXPECT_EQ(f.status(0), kFinish);
  EXPECT_EQ(f.status(1), kFinish);
  EXPECT_EQ(f.inputs(), (std::vector<std::string>{"/media/A.avi", "/media/B.avi"}));
}

// Catches a half-written file left under a finished file's name, or a removal that reaches
// beyond the job's own reservation.
TEST(BatchDriver, OnlyAFinishedJobKeepsItsOutputAndNothingElseIsRemoved) {
  struct Case {
    const char* name;
    std::function<void(DriverFixture&)> end;
    RowStatus status;
    bool kept;
  } cases[] = {
      {"finish", [](DriverFixture& f) { f.endRun(0); }, kFinish, true},
      {"error", [](DriverFixture& f) { f.endRun(1); }, kError, false},
      {"stop",
       [](DriverFixture& f) {
         f.driver.stop();
         f.endRun(137);
       },
       kStop, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DriverFixture f({{"clip", true}});
    // clip.avi and clip_1.avi exist, so the job reserves clip_2.avi.
    std::ofstream(f.folder() + "clip_1.avi") << "someone else's";
    std::ofstream(f.folder() + "clip.avi") << "keep me";
    f.start();
    const std::string output = f.folder() + "clip_2.avi";
    ASSERT_EQ(f.outputs(), std::vector<std::string>{output});
    // The reserved name exists as a file before the encoder writes anything.
    EXPECT_TRUE(std::filesystem::is_regular_file(output)) << "the name was not reserved";
    c.end(f);
    EXPECT_EQ(f.status(0), c.status);
    EXPECT_EQ(std::filesystem::exists(output), c.kept);
    // 7 and 14 are the lengths of "keep me" and "someone else's": neither file was touched.
    EXPECT_EQ(std::filesystem::file_size(f.folder() + "clip.avi"), 7u);
    EXPECT_EQ(std::filesystem::file_size(f.folder() + "clip_1.avi"), 14u);
  }
}

TEST(BatchDriver, CreatesEveryMissingLevelOrStopsNamingTheFolderAndWhy) {
  DriverFixture f({{"clip", true}});
  // Three levels, none of which exists yet.
  f.outputText = f.temp.file("new/sub/deeper");
  f.start();
  EXPECT_EQ(f.outputs(), std::vector<std::string>{f.temp.file("new/sub/deeper/clip.avi")});
  f.endRun();
}

// Catches "cannot be created: File exists" for a file where the folder should be, and a folder
// problem that stops the batch instead of failing its jobs.
TEST(BatchDriver, AnOutputFolderThatCannotBeMadeFailsEachJobSayingWhy) {
  struct Case {
    const char* name;
    const char* file;    ///< a file made in the temporary folder
    const char* folder;  ///< the output folder, in the temporary folder
    const char* reason;  ///< with the temporary folder for %
  } cases[] = {
      {"the folder is a file", "out", "out", "The output folder %/out/ is a file, not a folder."},
      {"a level is a file", "file", "file/sub",
       "The output folder %/file/sub/ cannot be created: %/file is a file, not a folder."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DriverFixture f({{"A.avi", true}, {"B.avi", true}});
    std::vector<JobEnd> ends;
    f.driver.events.jobEnded = [&](int, const JobEnd& end) { ends.push_back(end); };
    std::ofstream(f.temp.file(c.file)) << "a file, not a folder";
    f.outputText = f.temp.file(c.folder);
    f.batch.finishAction = kFinishShutDown;
    f.start();
    std::string reason = c.reason;
    // Each % stands for the temporary folder's path in the expected reason.
    for (size_t at = reason.find('%'); at != std::string::npos; at = reason.find('%'))
      reason.replace(at, 1, f.temp.path().string());
    // Each job makes the folder itself, so both jobs end Error with the same reason and no encoder
    // starts.
    ASSERT_EQ(ends.size(), 2u);
    for (const JobEnd& end : ends) {
      EXPECT_EQ(end.status, JobStatus::Error);
      EXPECT_EQ(end.reason, reason);
    }
    EXPECT_EQ(f.status(0), kError);
    EXPECT_EQ(f.status(1), kError);
    EXPECT_TRUE(f.processes.started.empty());
    EXPECT_FALSE(f.batch.converting);
    // With nothing run and no row left, the batch ends at once, so the finish action still runs
    // and one box lists the failures.
    EXPECT_EQ(f.shell.shutDowns, 1);
    ASSERT_EQ(f.prompter.shown.size(), 1u);
    EXPECT_EQ(f.prompter.shown[0].kind, "information");
  }
}

// Catches a paused conversion that looks like a running one, and a status that keeps saying
// "paused" once the conversion continues.
TEST(BatchDriver, WhilePausedTheRowSaysSoAfterItsPercentage) {
  DriverFixture f({{"A.avi", true}});
  f.start();
  f.processes.last().output("time=48.00 bitrate=1\r");
  // 48 of 100 seconds gives 4800.
  EXPECT_EQ(f.status(0), running(4800));
  f.driver.bt_pauseClick();
  EXPECT_EQ(f.status(0), paused(4800));
  // Output the encoder wrote just before it was halted.
  f.processes.last().output("time=49.00 bitrate=1\r");
  // Progress read after the halt keeps the Paused status.
  EXPECT_EQ(f.status(0), paused(4900));
  f.driver.bt_pauseClick();
  // Continuing shows Running again, at the progress last read.
  EXPECT_EQ(f.status(0), running(4900));
  f.processes.last().output("time=50.00 bitrate=1\r");
  EXPECT_EQ(f.status(0), running(5000));
  // One entry for the start and one for each click of the pause toggle.
  EXPECT_EQ(f.pauses, (std::vector<bool>{false, true, false}));
}

}  // namespace
