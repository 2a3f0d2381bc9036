// The job list kept between runs of the window: its text, its slot, when it is written and what
// comes back at the next start.

#include "shell/list_keeper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "shell/kept_list.h"
#include "tests/support/window_fixture.h"

namespace {

/// Sources whose names a shell, a JSON writer or an option parser would trip over.
const std::vector<std::string> kOddNames = {
    "/media/with blank.mp4",        "/media/it's \"quoted\".avi", "/media/$HOME and `date`.mkv",
    "/media/Ünïcødé 東京 clip.mp4", "/media/-leading dash.mp4",   "/media/back\\slash.mp4",
};

/// Every kept value of a row on one line, so that a difference shows what differs.
std::string describe(const KeptRow& kept) {
  std::string text;
  for (const std::string& cell : kept.row.cells) text += cell + "|";
  const Toriginalinfo& info = kept.info;
  text += (kept.row.checked ? "checked|" : "unchecked|") + kept.row.reason + "|" + info.filename +
          "|" + info.resolution + "|" + info.duration + "|" + info.videobit + "|" + info.audiobit +
          "|" + info.videoformat + "|" + info.audioformat + "|" + info.sample + "|" +
          info.channels + "|" + info.frame + "|" + std::to_string(kept.window.fullseconds) + "|" +
          std::to_string(kept.window.startseconds) + "|" + std::to_string(kept.window.endseconds) +
          "|" + kept.unfinishedOutput;
  return text;
}

std::vector<std::string> describeAll(const std::vector<KeptRow>& rows) {
  std::vector<std::string> texts;
  for (const KeptRow& row : rows) texts.push_back(describe(row));
  return texts;
}

std::string fileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// A row as the intake would add it, with a status and a trim of its own.
KeptRow keptRow(const std::string& path, const std::string& status, int32_t start, int32_t end) {
  KeptRow kept;
  const std::string title = std::filesystem::path(path).stem().string();
  kept.row.cells = {title, "160x120", "00:01:00", "1.20MB", status};
  kept.row.checked = true;
  kept.info = Toriginalinfo{path,    "160x120", "00:01:00",  "200",     "128",
                            "mpeg4", "aac",     " 44100 Hz", " stereo", "25"};
  kept.window = TimeWindow{100, start, end};
  return kept;
}

/// Windows of the program "videoconverter" that keep their list in the fixture's home, over
/// the fake encoder and files; clips of 100 seconds under the odd names.
class ListKeeperTest : public testing::Test, protected WindowFixture {
 protected:
  void SetUp() override {
    FakeClip clip;
    clip.duration = "00:01:40.00";
    clip.seconds = 100;
    for (const std::string& name : kOddNames) world.encoder.addClip(name, clip);
  }

  std::unique_ptr<Tfm_main> start() {
    auto window = create("videoconverter", Persistence::UserFiles);
    window->FormShow();
    window->ed_outputChange(home.file("out"));
    return window;
  }

  std::string keptFile(int slot) const {
    return folders().state + keptListFileName("videoconverter", slot);
  }

  /// The numbers of the running timers that wait to write a kept list.
  std::vector<int> writeTimers() const {
    std::vector<int> ids;
    for (const auto& [id, timer] : timers.running) {
      if (timer.intervalMs == kKeptListDelayMs) ids.push_back(id);
    }
    return ids;
  }

  /// Lets every waiting write happen, as its second passing would.
  void writeWaiting() {
    for (int id : writeTimers()) timers.fire(id);
  }

  std::vector<KeptRow> kept(int slot = 1) const {
    const auto rows = parseKeptList(fileText(keptFile(slot)));
    EXPECT_TRUE(rows) << (rows ? "" : problemText(rows.error()));
    return rows.value_or(std::vector<KeptRow>{});
  }

  void keep(const std::vector<KeptRow>& rows, int slot = 1) {
    std::filesystem::create_directories(folders().state);
    std::ofstream(keptFile(slot), std::ios::binary) << keptListText(rows);
  }
};

}  // namespace

// Catches a value lost or mangled on its way through the text: names with blanks, quotes, "$",
// letters beyond ASCII, a leading "-", a backslash; trims, checks, ended rows and a running
// row's output.
TEST(KeptList, EveryValueOfARowComesBackFromItsText) {
  const char* statuses[] = {"Status", "Finish", "Error", "48.20%"};
  std::vector<KeptRow> rows;
  for (size_t i = 0; i < kOddNames.size(); ++i) {
    KeptRow row = keptRow(kOddNames[i], statuses[i % 4], int32_t(i), int32_t(50 + i));
    row.row.checked = i % 2 == 0;
    if (row.row.cells[kColumnStatus] == "Error") row.row.reason = "Conversion failed: \"x\"";
    if (row.row.cells[kColumnStatus].ends_with('%')) row.unfinishedOutput = "/out/-run $1.avi";
    rows.push_back(row);
  }
  const std::string text = keptListText(rows);
  const auto parsed = parseKeptList(text);
  ASSERT_TRUE(parsed) << problemText(parsed.error());
  EXPECT_EQ(describeAll(*parsed), describeAll(rows));
  EXPECT_NE(text.find("東京"), std::string::npos) << "kept as UTF-8, not escaped";
}

// Catches a damaged text taken for an empty or partial list instead of being refused.
TEST(KeptList, ATextThatIsNoKeptListIsRefused) {
  for (const char* text : {"", "not json", "[1, 2]", "{\"rows\": 5}", "{\"rows\": [7]}",
                           "{\"rows\": [{\"title\": \"no path\"}]}", "{\"rows\": [{\"path\": 7}]}",
                           "{\"rows\": [{\"path\": \"/a\", \"checked\": \"yes\"}]}",
                           "{\"rows\": [{\"path\": \"/a\"}"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parseKeptList(text));
  }
}

// Catches a list that does not come back as it was after a close: rows, titles, checks, trims,
// the rows already finished; and files named at the start that go before the restored rows.
TEST_F(ListKeeperTest, TheListComesBackAsItWasAndNewFilesGoAfterIt) {
  std::vector<KeptRow> before;
  {
    auto window = start();
    EXPECT_EQ(window->listKeeper()->path(), keptFile(1));
    window->addSources({kOddNames[0], kOddNames[1], kOddNames[2]});
    window->lv.checkAll(false);
    window->lv.setChecked(1, true);
    window->click("bt_start");
    runQueued();
    ASSERT_EQ(window->lv.cell(1, kColumnStatus), "Finish");
    window->addSources({kOddNames[3], kOddNames[4]});
    window->lv.setTrim(0, 10, 70);
    window->lv.setTrimStart(3, 5);
    window->lv.setTrimEnd(3, 95);
    window->lv.setChecked(4, false);
    window->lv.setCell(2, kColumnTitle, "renamed 'title'");
    before = keptRowsOf(window->lv, {});
    EXPECT_TRUE(window->FormCloseQuery());
  }
  auto again = start();
  EXPECT_EQ(describeAll(keptRowsOf(again->lv, {})), describeAll(before));
  EXPECT_EQ(again->ui.find("hint")->text, "5 files from the last session are back in the list.");
  EXPECT_TRUE(again->ui.find("lv")->visible);
  EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.front().text;

  again->addSources({kOddNames[5]});
  ASSERT_EQ(again->lv.count(), 6);
  EXPECT_EQ(again->lv.info(5).filename, kOddNames[5]);
}

// Catches a running job that comes back as running or finished, an unfinished output left on
// the disk, and a source that vanished coming back as a row that can be converted.
TEST_F(ListKeeperTest, ARunningJobWaitsAgainAndAVanishedSourceIsAnError) {
  const std::string unfinished = home.file("out/with blank.avi");
  world.files.addFile(unfinished, 1234);
  KeptRow running = keptRow(kOddNames[0], "48.20%", 0, 100);
  running.unfinishedOutput = unfinished;
  KeptRow paused = keptRow(kOddNames[1], "12.00% (paused)", 0, 100);
  paused.unfinishedOutput = home.file("out/never written.avi");
  const KeptRow finished = keptRow(kOddNames[2], "Finish", 0, 100);
  const KeptRow gone = keptRow("/media/gone away.mp4", "Status", 0, 100);
  const KeptRow folder = keptRow("/media/now a folder.mp4", "Finish", 0, 100);
  world.files.addFolder("/media/now a folder.mp4");
  keep({running, paused, finished, gone, folder});

  auto window = start();
  ASSERT_EQ(window->lv.count(), 5);
  for (int row : {0, 1}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(window->lv.cell(row, kColumnStatus), kWaitingStatusText);
    EXPECT_TRUE(window->lv.row(row).checked);
    EXPECT_EQ(window->lv.row(row).reason, "");
  }
  EXPECT_FALSE(world.files.exists(unfinished));
  EXPECT_EQ(window->lv.cell(2, kColumnStatus), "Finish");
  EXPECT_EQ(window->lv.cell(3, kColumnStatus), "Error");
  EXPECT_EQ(window->lv.row(3).reason, "the file is gone: /media/gone away.mp4");
  EXPECT_FALSE(window->lv.row(3).checked);
  EXPECT_EQ(window->lv.cell(4, kColumnStatus), "Error");
  EXPECT_EQ(window->lv.row(4).reason, "/media/now a folder.mp4 is not a file");
  EXPECT_FALSE(window->lv.row(4).checked);
  EXPECT_EQ(window->ui.find("hint")->text,
            "5 files from the last session are back in the list; 2 gone.");
  EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.front().text;

  // What came back is kept as it now is: nothing runs any more.
  writeWaiting();
  for (const KeptRow& row : kept()) EXPECT_EQ(row.unfinishedOutput, "") << row.info.filename;
}

// Catches a write per change (or none), a write for each percentage of a running job, and
// running jobs (two at once) kept without the outputs they reserved.
TEST_F(ListKeeperTest, ABurstOfChangesIsOneWriteAndARunningJobKeepsItsOutput) {
  auto window = start();
  window->addSources({kOddNames[0], kOddNames[1], kOddNames[2]});
  window->lv.setTrim(1, 20, 40);
  window->lv.setChecked(2, false);
  ASSERT_EQ(writeTimers().size(), 1u) << "one write waits for the whole burst";
  EXPECT_FALSE(std::filesystem::exists(keptFile(1))) << "nothing written before the second";
  writeWaiting();
  EXPECT_TRUE(writeTimers().empty());
  std::vector<KeptRow> rows = kept();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].window.startseconds, 20);
  EXPECT_FALSE(rows[2].row.checked);

  window->lv.setSelected(0, true);
  EXPECT_TRUE(writeTimers().empty()) << "a selection is not kept";

  window->batch.setFilesAtOnce(2);
  writeWaiting();
  window->click("bt_start");
  rows = kept();  // a job that starts is written at once, its reserved output with it
  for (int row : {0, 1}) {
    SCOPED_TRACE(row);
    ASSERT_FALSE(rows[size_t(row)].unfinishedOutput.empty());
    EXPECT_TRUE(world.files.exists(rows[size_t(row)].unfinishedOutput)) << "the reserved name";
  }
  EXPECT_NE(rows[0].unfinishedOutput, rows[1].unfinishedOutput);
  window->lv.setCell(0, kColumnStatus, "50.00%");
  window->lv.setCell(1, kColumnStatus, "20.00%");
  EXPECT_TRUE(writeTimers().empty()) << "a running job's percentage is not worth a write";

  runQueued();
  ASSERT_FALSE(window->batch.converting);
  ASSERT_EQ(writeTimers().size(), 1u);
  writeWaiting();
  rows = kept();
  EXPECT_EQ(rows[0].row.cells[kColumnStatus], "Finish");
  EXPECT_EQ(rows[1].row.cells[kColumnStatus], "Finish");
  for (const KeptRow& row : rows) EXPECT_EQ(row.unfinishedOutput, "") << row.info.filename;
}

// Catches a damaged kept list that stops the start, that is told more than once or not at all,
// or that is overwritten before anyone could look at it.
TEST_F(ListKeeperTest, ADamagedListStartsEmptyWithOneMessageAndIsMovedAside) {
  std::filesystem::create_directories(folders().state);
  const std::string damaged = "{\"rows\": [{\"path\": \"/media/with blank.mp4\", \"tit";
  std::ofstream(keptFile(1), std::ios::binary) << damaged;

  auto window = start();
  EXPECT_EQ(window->lv.count(), 0);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].kind, "error");
  EXPECT_NE(prompter.shown[0].text.find(keptFile(1) + ".damaged"), std::string::npos)
      << prompter.shown[0].text;
  EXPECT_EQ(fileText(keptFile(1) + ".damaged"), damaged);

  window->addSources({kOddNames[0]});
  writeWaiting();
  EXPECT_EQ(kept().size(), 1u);
  EXPECT_EQ(fileText(keptFile(1) + ".damaged"), damaged);
  EXPECT_EQ(prompter.shown.size(), 1u);
}

// Catches two windows of one program writing one file, and a slot that stays taken after its
// window is gone.
TEST_F(ListKeeperTest, TwoWindowsKeepTwoListsAndAFreedSlotIsTakenAgain) {
  auto first = start();
  auto second = start();
  EXPECT_EQ(first->listKeeper()->path(), keptFile(1));
  EXPECT_EQ(second->listKeeper()->path(), keptFile(2));
  first->addSources({kOddNames[0]});
  second->addSources({kOddNames[1], kOddNames[2]});
  writeWaiting();
  EXPECT_EQ(kept(1).size(), 1u);
  EXPECT_EQ(kept(2).size(), 2u);

  first.reset();
  auto third = start();
  EXPECT_EQ(third->listKeeper()->path(), keptFile(1));
  ASSERT_EQ(third->lv.count(), 1);
  EXPECT_EQ(third->lv.info(0).filename, kOddNames[0]);
}

// Catches a cleared list that comes back at the next start.
TEST_F(ListKeeperTest, ClearingTheListClearsTheKeptCopy) {
  auto window = start();
  window->addSources({kOddNames[0], kOddNames[1]});
  writeWaiting();
  ASSERT_EQ(kept().size(), 2u);
  prompter.answers.push_back(Answer::Yes);
  window->click("Clear2");
  ASSERT_EQ(window->lv.count(), 0);
  writeWaiting();
  EXPECT_TRUE(kept().empty());
}

// Catches a window that keeps nothing (the tests' windows) still writing a kept list.
TEST_F(ListKeeperTest, AWindowThatKeepsNothingWritesNothing) {
  auto window = create();
  window->FormShow();
  window->addSources({kOddNames[0]});
  EXPECT_EQ(window->listKeeper(), nullptr);
  EXPECT_TRUE(writeTimers().empty());
  EXPECT_FALSE(std::filesystem::exists(folders().state));
}
