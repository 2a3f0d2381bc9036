#include <gtest/gtest.h>

#include <cstdlib>

#include "conversion/job_list_edit.h"
#include "platform/process_posix.h"
#include "platform/queue_dispatcher.h"
#include "shell/main_window.h"
#include "tests/support/fake_seams.h"
#include "tests/support/test_env.h"

namespace {

/// A window that keeps its settings in a private per-user folder, started and closed like the
/// real one, under an executable name chosen by the test.
class MainWindowLifecycleTest : public testing::Test {
 protected:
  void SetUp() override { setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1); }
  void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

  std::unique_ptr<Tfm_main> start(const std::string& executable) {
    prompter_.shown.clear();
    auto window = std::make_unique<Tfm_main>(
        Seams{dispatcher_, processes_, shell_, prompter_, dialogs_, tray_},
        programPathsFor(stagedProgramFolder(), executable), Persistence::UserFiles);
    window->FormShow();
    return window;
  }

  TempFolder config_;
  QueueDispatcher dispatcher_;
  PosixProcesses processes_{dispatcher_};
  FakeShell shell_;
  FakePrompter prompter_;
  FakeDialogs dialogs_;
  FakeTray tray_;
};

}  // namespace

TEST_F(MainWindowLifecycleTest, FirstStartOpensOnTheEditionsProfileWithTheDefaults) {
  struct Case {
    const char* executable;
    int profile;
  } cases[] = {{"psp-converter", 53}, {"wmv-converter", 7}, {"videoconverter", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.executable);
    auto window = start(c.executable);
    EXPECT_EQ(window->currentProfile.number, c.profile);
    EXPECT_EQ(window->currentProfile.previousNumber, c.profile);
    EXPECT_EQ(window->ui.find("ed_output")->text.back(), '/');
    EXPECT_NE(window->ui.find("ed_output")->text.find("My Video"), std::string::npos);
    EXPECT_FALSE(window->ui.find("lv")->visible);
    EXPECT_FALSE(window->ui.find("bt_start")->enabled);
    EXPECT_EQ(window->ui.find("AboutOrvoVideoConverter1")->text,
              "About " + std::string(c.executable));
  }
}

TEST_F(MainWindowLifecycleTest, TheSavedProfileAndItsPicksComeBackAtTheNextStart) {
  {
    auto window = start("videoconverter");
    window->selectProfile(104);
    window->quality.pickByUser(QualityList::video, 3);
    window->selectProfile(17);  // leaving 104 stores its picks
    window->selectProfile(104);
    window->batch.finishAction = 1;
    window->batch.outputFolder = "/tmp/elsewhere/";
    window->highlightedCategory = 1;
    EXPECT_TRUE(window->FormCloseQuery());
  }
  auto again = start("videoconverter");
  EXPECT_EQ(again->currentProfile.number, 104);
  EXPECT_EQ(again->quality.cb_videobitrate.pick, 3);
  EXPECT_EQ(again->batch.finishAction, 1);
  EXPECT_EQ(again->ui.find("ed_output")->text, "/tmp/elsewhere/");
  EXPECT_EQ(again->highlightedCategory, 1);
}

TEST_F(MainWindowLifecycleTest, ASecondShowReloadsNothing) {
  auto window = start("videoconverter");
  window->selectProfile(17);
  window->ui.find("ed_output")->text = "/typed/";
  window->FormShow();
  EXPECT_EQ(window->currentProfile.number, 17);
  EXPECT_EQ(window->ui.find("ed_output")->text, "/typed/");
}

TEST_F(MainWindowLifecycleTest, ClosingDuringABatchAsksAndYesStopsIt) {
  auto window = start("videoconverter");
  JobRow row;
  row.cells[kColumnStatus] = "12.00%";
  appendJob(window->lv, row, Toriginalinfo{}, TimeWindow{});
  window->batch.converting = true;
  window->batch.currentRow = 0;

  prompter_.answers.push_back(Answer::No);
  EXPECT_FALSE(window->FormCloseQuery());
  EXPECT_TRUE(window->batch.converting);
  EXPECT_EQ(prompter_.shown.back().text, "The convertion is processing, are you sure to quit?");

  prompter_.answers.push_back(Answer::Yes);
  EXPECT_TRUE(window->FormCloseQuery());
  EXPECT_FALSE(window->batch.converting);
  EXPECT_EQ(window->lv.rows[0].cells[kColumnStatus], "Stop");
}
