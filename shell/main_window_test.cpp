#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <fstream>

#include "conversion/job_list_edit.h"
#include "platform/process_posix.h"
#include "platform/queue_dispatcher.h"
#include "tests/support/fake_seams.h"
#include "tests/support/test_env.h"

namespace {

/// Two small generated clips shared by every test of this file.
class MainWindowTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    media_ = new TempFolder;
    makeClip(media_->file("a.avi"), {"-c:v", "mpeg4", "-c:a", "libmp3lame"}, 1.0);
    makeClip(media_->file("b clip.mp4"), {"-c:v", "libx264", "-c:a", "aac"}, 1.0);
  }
  static void TearDownTestSuite() { delete media_; }

  void SetUp() override {
    window_ = std::make_unique<Tfm_main>(
        Seams{dispatcher_, processes_, shell_, prompter_, dialogs_, tray_},
        programPathsFor(stagedProgramFolder(), "videoconverter"), Persistence::None);
    window_->selectProfile(104);
  }

  Tfm_main& window() { return *window_; }
  std::string media(const char* name) { return media_->file(name); }

  /// A list of `count` rows put in directly, titled row0, row1, …
  void putRows(int count) {
    for (int i = 0; i < count; ++i) {
      JobRow row;
      row.cells[kColumnTitle] = "row" + std::to_string(i);
      Toriginalinfo info;
      info.filename = "/m/row" + std::to_string(i) + ".avi";
      appendJob(window().lv, row, info, TimeWindow{i, i, i});
    }
  }

  static TempFolder* media_;
  QueueDispatcher dispatcher_;
  PosixProcesses processes_{dispatcher_};
  FakeShell shell_;
  FakePrompter prompter_;
  FakeDialogs dialogs_;
  FakeTray tray_;
  std::unique_ptr<Tfm_main> window_;
};

TempFolder* MainWindowTest::media_ = nullptr;

}  // namespace

TEST_F(MainWindowTest, AddingThreeFilesWithAnUnprobeableMiddleOneAddsTwoRowsAndOneNotice) {
  const std::string broken = media("broken.avi");
  std::ofstream(broken) << "this is not a video";
  dialogs_.files = {media("a.avi"), broken, media("b clip.mp4")};
  window().AddFiles1Click();

  ASSERT_EQ(dialogs_.fileDialogsShown.size(), 1u);
  EXPECT_EQ(dialogs_.fileDialogsShown[0].front().first, "All Support Format");
  EXPECT_EQ(dialogs_.fileDialogsShown[0].size(), 12u);
  ASSERT_EQ(window().lv.count(), 2);
  EXPECT_EQ(window().lv.info.size(), 2u);
  EXPECT_EQ(window().lv.rows[0].cells[kColumnTitle], "a");
  EXPECT_EQ(window().lv.rows[1].cells[kColumnTitle], "b clip");
  EXPECT_EQ(window().lv.rows[1].cells[kColumnSize], "160x120");
  EXPECT_EQ(window().lv.rows[1].cells[kColumnTime], "00:00:01");
  EXPECT_EQ(window().lv.rows[1].cells[kColumnStatus], "Status");
  EXPECT_NE(window().lv.rows[1].cells[kColumnOutputSize].find("MB"), std::string::npos);
  EXPECT_TRUE(window().lv.rows[0].checked && window().lv.rows[1].checked);
  EXPECT_TRUE(window().lv.rows[0].selected);
  EXPECT_EQ(window().lv.windows[1].endseconds, 1);
  ASSERT_EQ(prompter_.shown.size(), 1u);
  EXPECT_EQ(prompter_.shown[0].kind, "information");
  EXPECT_EQ(prompter_.shown[0].text, "broken.avi is not support!");
  EXPECT_TRUE(window().ui.find("lv")->visible);
  EXPECT_TRUE(window().ui.find("bt_start")->enabled);
}

TEST_F(MainWindowTest, AddingAFolderTakesOnlyTheListedExtensions) {
  TempFolder folder;
  std::filesystem::copy_file(media("a.avi"), folder.file("a.AVI"));
  std::filesystem::copy_file(media("a.avi"), folder.file("c.mkv"));
  std::ofstream(folder.file("b.txt")) << "notes";
  dialogs_.folder = folder.path().string();
  window().AddFolder1Click();

  EXPECT_EQ(dialogs_.folderCaptions, std::vector<std::string>{"File Directory"});
  ASSERT_EQ(window().lv.count(), 1);
  EXPECT_EQ(window().lv.info[0].filename, folder.file("a.AVI"));
  EXPECT_TRUE(prompter_.shown.empty());
}

TEST_F(MainWindowTest, RemovingKeepsTheOtherRowsAndSelectsTheRowAtTheLastDeletedIndex) {
  putRows(5);
  window().lv.rows[1].selected = true;
  window().lv.rows[3].selected = true;
  window().Remove1Click();
  ASSERT_EQ(window().lv.count(), 3);
  EXPECT_EQ(window().lv.info[2].filename, "/m/row4.avi");
  EXPECT_EQ(window().lv.windows[1].startseconds, 2);
  EXPECT_EQ(firstSelectedJob(window().lv), 2);  // index 3 is past the end: the last row

  for (JobRow& row : window().lv.rows) row.selected = true;
  window().bt_removeClick();
  EXPECT_EQ(window().lv.count(), 0);
  EXPECT_FALSE(window().ui.find("bt_start")->enabled);
  EXPECT_FALSE(window().ui.find("Clear2")->enabled);
  EXPECT_TRUE(window().ui.find("bt_dvdopen")->enabled);
}

TEST_F(MainWindowTest, ClearAsksFirstAndRenameKeepsTheTitleForAnEmptyText) {
  putRows(2);
  window().Clear1Click();  // the fake answers No
  EXPECT_EQ(window().lv.count(), 2);
  prompter_.answers.push_back(Answer::Yes);
  window().Clear2Click();
  EXPECT_EQ(window().lv.count(), 0);
  ASSERT_EQ(prompter_.shown.size(), 2u);
  EXPECT_EQ(prompter_.shown[1].kind, "confirm");

  putRows(2);
  window().Rename1Click();  // nothing selected: nothing happens
  EXPECT_FALSE(window().ui.find("edt_tit")->visible);
  selectOnly(window().lv, 1);
  window().Rename1Click();
  const UiElement& box = *window().ui.find("edt_tit");
  EXPECT_TRUE(box.visible);
  EXPECT_EQ(box.text, "row1");
  EXPECT_EQ(box.bounds->left, 0);
  EXPECT_EQ(box.bounds->height, 18);
  window().ui.find("edt_tit")->text = "";
  window().edt_titExit();
  EXPECT_EQ(window().lv.rows[1].cells[kColumnTitle], "row1");
  EXPECT_FALSE(window().ui.find("edt_tit")->visible);

  window().Rename1Click();
  window().ui.find("edt_tit")->text = "holiday";
  window().edt_titKeyUp(65);
  EXPECT_TRUE(window().ui.find("edt_tit")->visible);
  window().edt_titKeyUp(13);
  EXPECT_EQ(window().lv.rows[1].cells[kColumnTitle], "holiday");
}

TEST_F(MainWindowTest, EditsAreRefusedDuringABatchAndDuringAPreview) {
  struct Case {
    const char* name;
    bool converting;
    bool preview;
    const char* text;
  } cases[] = {{"batch", true, false, "text 26"}, {"preview", false, true, "text 27"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prompter_.shown.clear();
    clearJobs(window().lv);
    putRows(3);
    for (JobRow& row : window().lv.rows) row.selected = true;
    window().batch.converting = c.converting;
    window().preview.active = c.preview;
    window().Remove1Click();
    window().Clear1Click();
    EXPECT_EQ(window().lv.count(), 3);
    ASSERT_EQ(prompter_.shown.size(), 2u);
    EXPECT_EQ(prompter_.shown[0].kind, "warning");
    window().batch.converting = false;
    window().preview.active = false;
  }
}

TEST_F(MainWindowTest, CheckMarksListClickAndTheNotificationIcon) {
  putRows(3);
  window().UnselectAll1Click();
  EXPECT_FALSE(window().lv.rows[2].checked);
  window().SelectAll1Click();
  EXPECT_TRUE(window().lv.rows[0].checked && window().lv.rows[2].checked);

  window().ui.add("alltime");
  window().lv.info[2].duration = "00:00:42";
  selectOnly(window().lv, 2);
  window().lvClick();
  EXPECT_EQ(window().preview.currentIndex, 2);
  EXPECT_EQ(window().ui.find("alltime")->text, "00:00:42");
  EXPECT_TRUE(window().ui.find("Rename1")->enabled);

  window().RunBackground1Click();
  EXPECT_TRUE(tray_.iconShown && tray_.windowHidden);
  window().TrayIconMessage(513);
  EXPECT_TRUE(tray_.windowHidden);
  window().TrayIconMessage(514);
  EXPECT_FALSE(tray_.iconShown || tray_.windowHidden);
}

TEST_F(MainWindowTest, BrowseSetsTheOutputFolderOnlyWhenOneWasChosen) {
  window().ui.find("ed_output")->text = "/before/";
  window().browseOutputFolder();  // nothing chosen
  EXPECT_EQ(window().ui.find("ed_output")->text, "/before/");
  dialogs_.folder = "/media/converted";
  window().browseOutputFolder();
  EXPECT_EQ(window().ui.find("ed_output")->text, "/media/converted/");
  EXPECT_EQ(window().batch.outputFolder, "/media/converted/");
  ASSERT_EQ(dialogs_.folderCaptions.size(), 2u);
  EXPECT_FALSE(dialogs_.folderCaptions[0].empty());  // text 37 of the shipped language table
}
