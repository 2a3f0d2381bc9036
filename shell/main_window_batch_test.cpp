// Batches run by the window core over the fake encoder and files: jobs that cannot start or
// fail, and what a paused batch or preview shows.

#include <gtest/gtest.h>

#include <functional>

#include "profiles/quality_tables.h"
#include "tests/support/window_fixture.h"

namespace {

const std::string kLongTitle(251, 'n');

/// A shown window converting into a folder of its own, with three clips of a second.
class MainWindowBatchTest : public testing::Test, public WindowFixture {
 public:
  void SetUp() override {
    for (const std::string& title : {std::string("first"), kLongTitle, std::string("last")})
      world.encoder.addClip(media(title));
    freshWindow();
  }

  /// A new window, shown, whose hint texts are kept in `hintTexts`.
  void freshWindow() {
    window = create();
    window->FormShow();
    window->ed_outputChange(output(""));
    hintTexts.clear();
    window->ui.observers.add([this](const std::string& name) {
      if (name == "hint") hintTexts.push_back(window->ui.find("hint")->text);
    });
  }

  static std::string media(const std::string& title) { return "/media/clips/" + title + ".mp4"; }
  std::string output(const std::string& name) const { return home.file("out/" + name); }
  std::string status(int row) const { return window->lv.cell(row, kColumnStatus); }
  /// Starts the batch and handles the encoder's events until none is left.
  void convert() {
    window->click("bt_start");
    runQueued();
  }
  /// Removes the output folder and everything in it.
  void removeOutput() {
    for (const std::string& name :
         world.files.list(output("")).value_or(std::vector<std::string>{}))
      ASSERT_TRUE(world.files.remove(output(name)));
    ASSERT_TRUE(world.files.remove(output("")));
  }

  std::unique_ptr<Tfm_main> window;
  std::vector<std::string> hintTexts;
};

}  // namespace

// Catches a batch left "converting" with nothing running after a job that could not start, a
// box per failed job, and a failed row that does not say why.
TEST_F(MainWindowBatchTest, AJobThatCannotStartOrFailsEndsErrorOnItsRowAndTheBatchGoesOn) {
  struct Case {
    const char* name;
    int profile;
    std::function<void(MainWindowBatchTest&)> addRows;  ///< three rows, the middle one fails
    const char* reason;                                 ///< a part of its reason
  } cases[] = {
      {"no free output name", 17,
       [](MainWindowBatchTest& t) {
         t.world.files.addFile(t.output(kLongTitle + ".mp3"), 5);  // "taken"
         t.window->addSources({media("first"), media(kLongTitle), media("last")});
       },
       "File name too long"},
      {"frame size not readable", 104,
       [](MainWindowBatchTest& t) {
         QualityBoxes& boxes = t.window->quality;
         ASSERT_TRUE(boxes.pick(QualityList::size, boxes.cb_size.indexOf(kOriginalSizeEntry)));
         t.window->addSources({media("first")});
         JobRow row;
         row.cells[kColumnTitle] = "odd";
         row.checked = true;
         Toriginalinfo info;
         info.filename = media("first");
         info.resolution = "unknown";
         info.duration = "00:00:01";
         t.window->lv.append(row, info, TimeWindow{1, 0, 1});
         t.window->addSources({media("last")});
       },
       "the frame size \"unknown\" is not a width and a height"},
      {"source deleted after it was added", 17,
       [](MainWindowBatchTest& t) {
         const std::string gone = t.home.file("gone.mp4");
         t.world.encoder.addClip(gone);
         t.window->addSources({media("first"), gone, media("last")});
         ASSERT_TRUE(t.world.files.remove(gone));
       },
       "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    freshWindow();
    window->selectProfile(c.profile);
    window->batch.finishAction = kFinishOpenFolder;
    c.addRows(*this);
    ASSERT_EQ(window->lv.count(), 3);
    prompter.shown.clear();
    shell.foldersOpened.clear();
    convert();

    ASSERT_FALSE(window->batch.converting) << "the batch did not reach its end";
    EXPECT_EQ(status(0), "Finish");
    EXPECT_EQ(status(1), "Error");
    EXPECT_EQ(status(2), "Finish");
    const std::string reason = window->lv.row(1).reason;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    EXPECT_EQ(window->lv.row(0).reason, "");
    EXPECT_NE(std::find(hintTexts.begin(), hintTexts.end(), reason), hintTexts.end())
        << "the hint never showed why";
    EXPECT_TRUE(window->ui.find("bt_start")->enabled);
    EXPECT_TRUE(window->ui.find("bt_dvdopen")->enabled);
    EXPECT_FALSE(window->ui.find("bt_pause")->enabled);
    EXPECT_FALSE(window->ui.find("Bt_Convertstop")->enabled);
    EXPECT_EQ(shell.foldersOpened.size(), 1u) << "the finish action did not run";
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, "information");
    EXPECT_EQ(prompter.shown[0].text, "1 of 3 files could not be converted:\n" +
                                          window->lv.cell(1, kColumnTitle) + ": " + reason);
    removeOutput();
  }
}

// Catches a paused batch that looks like a running one, and captions that stay on "Continue"
// once it continues.
TEST_F(MainWindowBatchTest, APausedBatchSaysContinueAndItsRowSaysPaused) {
  window->selectProfile(17);
  window->addSources({media("first")});
  window->click("bt_start");
  window->click("bt_pause");
  const UiElement* button = window->ui.find("bt_pause");
  EXPECT_EQ(window->ui.find("Pause1")->text, "Continue");
  EXPECT_EQ(button->text, "Continue");
  EXPECT_TRUE(button->bitmap.ends_with("/bt_continue.bmp")) << button->bitmap;
  EXPECT_TRUE(button->bitmapDown.ends_with("/bt_continueon.bmp")) << button->bitmapDown;
  EXPECT_TRUE(button->bitmapDisabled.ends_with("/bt_continueD.bmp")) << button->bitmapDisabled;
  EXPECT_TRUE(status(0).ends_with("% (paused)")) << status(0);

  window->click("Pause1");
  EXPECT_EQ(window->ui.find("Pause1")->text, "Pause");
  EXPECT_EQ(button->text, "Pause");
  EXPECT_TRUE(button->bitmap.ends_with("/bt_pause.bmp")) << button->bitmap;
  EXPECT_TRUE(status(0).ends_with("%")) << status(0);
  window->click("Bt_Convertstop");
  EXPECT_EQ(status(0), "Stop");
  runQueued();
  EXPECT_FALSE(window->session().encoderActive());
}

// Catches a paused preview whose pause element still offers to pause.
TEST_F(MainWindowBatchTest, APausedPreviewSaysContinueUntilItPlaysAgain) {
  window->addSources({media("first")});
  window->lv.selectOnly(0);
  ASSERT_EQ(window->ui.find("pause")->text, "Pause");
  window->click("bt_play");
  ASSERT_TRUE(window->preview.active);
  window->Skin1Click("pause");
  EXPECT_EQ(window->ui.find("pause")->text, "Continue");
  window->Skin1Click("pause");
  EXPECT_EQ(window->ui.find("pause")->text, "Pause");
  window->Skin1Click("pause");
  window->click("bt_play");
  EXPECT_EQ(window->ui.find("pause")->text, "Pause") << "playing again still offers Continue";
  window->Skin1Click("pause");
  window->click("bt_playstop");
  EXPECT_EQ(window->ui.find("pause")->text, "Pause") << "a stopped preview offers Continue";
}

// Catches a batch end told while the user watches the window, or not told while the window is
// out of sight, a summary that does not count the batch's rows, and a "Show" action that does
// not bring the window back from the notification icon.
TEST_F(MainWindowBatchTest, ABatchEndIsToldOnlyWhileTheWindowIsOutOfSight) {
  const struct {
    const char* name;
    std::function<bool()> windowActive;
    bool told;
  } cases[] = {
      {"the window is active", [] { return true; }, false},
      {"no view says otherwise", nullptr, false},
      {"another window is active", [] { return false; }, true},
  };
  // A taken name leaves no free output name for the long title: its row ends in Error.
  world.files.addFile(output(kLongTitle + ".mp3"), 5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    freshWindow();
    notifier.shown.clear();
    window->selectProfile(17);
    window->addSources({media("first"), media(kLongTitle), media("last")});
    window->windowActive = c.windowActive;
    convert();
    ASSERT_FALSE(window->batch.converting);
    if (!c.told) {
      EXPECT_TRUE(notifier.shown.empty());
      continue;
    }
    ASSERT_EQ(notifier.shown.size(), 1u);
    EXPECT_EQ(notifier.shown[0].summary, "Conversion finished: 2 files, 1 error");
    EXPECT_EQ(notifier.shown[0].body, "Saved in " + output(""));
  }

  // Hidden behind the notification icon, a second batch counts only its own rows, and the
  // notification's action shows the window again.
  notifier.shown.clear();
  window->lv.checkAll(false);
  window->addSources({media("first")});
  window->click("RunBackground1");
  ASSERT_TRUE(tray.windowHidden);
  window->windowActive = [this] { return !tray.windowHidden; };
  convert();
  ASSERT_EQ(notifier.shown.size(), 1u);
  EXPECT_EQ(notifier.shown[0].summary, "Conversion finished: 1 file");
  ASSERT_TRUE(notifier.onShow);
  notifier.onShow();
  EXPECT_FALSE(tray.windowHidden);
  EXPECT_FALSE(tray.iconShown);
}
