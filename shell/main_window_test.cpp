#include "shell/main_window.h"

#include <gtest/gtest.h>

#include "model/time_text.h"
#include "shell/command_handlers.h"
#include "shell/command_table.h"
#include "tests/support/window_fixture.h"

namespace {

/// Two clips of a second that the fake encoder describes, in a media folder of the fake files.
class MainWindowTest : public testing::Test, protected WindowFixture {
 protected:
  // a.avi is described by its audio only and b clip.mp4 by its video only.
  void SetUp() override {
    FakeClip a;
    a.audio = "mp3 (mp3float), 44100 Hz, stereo, fltp, 128 kb/s";
    world.encoder.addClip(media("a.avi"), a);
    FakeClip b;
    b.video =
        "h264 (High) (avc1 / 0x31637661), yuv420p(progressive), 160x120 [SAR 1:1 DAR 4:3], "
        "60 kb/s, 25 fps, 25 tbr, 12800 tbn";
    world.encoder.addClip(media("b clip.mp4"), b);
    window_ = create();
    // The profile is chosen before any test adds rows.
    window_->selectProfile(104);
  }

  Tfm_main& window() { return *window_; }
  static std::string media(const std::string& name) { return "/media/clips/" + name; }

  /// A list of `count` rows put in directly, titled row0, row1, …
  void putRows(int count) {
    for (int i = 0; i < count; ++i) {
      JobRow row;
      row.cells[kColumnTitle] = "row" + std::to_string(i);
      Toriginalinfo info;
      info.filename = "/m/row" + std::to_string(i) + ".avi";
      // Row i lasts i seconds, and each field of its TimeWindow is i, so after a removal a row's
      // window shows which original row it came from.
      info.duration = hhmmssFromSeconds(i);
      window().lv.append(row, info, TimeWindow{i, i, i});
    }
  }
  void selectRows(std::initializer_list<int> rows) {
    // Adds to the selection without clearing rows already selected.
    for (int row : rows) window().lv.setSelected(row, true);
  }

  std::unique_ptr<Tfm_main> window_;
};

}  // namespace

TEST_F(MainWindowTest, AddingThreeFilesWithAnUnprobeableMiddleOneAddsTwoRowsAndOneNotice) {
  const std::string broken = media("broken.avi");
  world.files.addFile(broken, 19);  // "this is not a video"
  dialogs.files = {media("a.avi"), broken, media("b clip.mp4")};
  // All three paths come from one file dialog; the broken one is refused in intake, so two rows
  // are added and one notice is shown.
  addFiles(window(), {});

  ASSERT_EQ(dialogs.fileDialogsShown.size(), 1u);
  EXPECT_EQ(dialogs.fileDialogsShown[0].front().first, "All Support Format");
  EXPECT_EQ(dialogs.fileDialogsShown[0].size(), 12u);
  ASSERT_EQ(window().lv.count(), 2);
  // Titles are the file names without extension, and blanks are kept.
  EXPECT_EQ(window().lv.cell(0, kColumnTitle), "a");
  EXPECT_EQ(window().lv.cell(1, kColumnTitle), "b clip");
  EXPECT_EQ(window().lv.cell(1, kColumnSize), "160x120");
  // The time comes from the one-second clip, as does endseconds below.
  EXPECT_EQ(window().lv.cell(1, kColumnTime), "00:00:01");
  EXPECT_EQ(window().lv.cell(1, kColumnStatus), "Status");
  EXPECT_NE(window().lv.cell(1, kColumnOutputSize).find("MB"), std::string::npos);
  // Added rows are checked, and the first one is selected.
  EXPECT_TRUE(window().lv.row(0).checked && window().lv.row(1).checked);
  EXPECT_TRUE(window().lv.row(0).selected);
  EXPECT_EQ(window().lv.window(1).endseconds, 1);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].kind, "information");
  // The notice joins the file name with the probe's reason.
  EXPECT_EQ(prompter.shown[0].text,
            "broken.avi is not support! (Invalid data found when processing input)");
  EXPECT_TRUE(window().ui.find("lv")->visible);
  EXPECT_TRUE(window().ui.find("bt_start")->enabled);
}

TEST_F(MainWindowTest, AddingAFolderTakesOnlyTheListedExtensions) {
  const std::string folder = "/media/folder";
  // The upper-case .AVI still matches, while c.mkv is left out even though it is a clip.
  world.encoder.addClip(folder + "/a.AVI");
  world.encoder.addClip(folder + "/c.mkv");
  world.files.addFile(folder + "/b.txt", 5);
  dialogs.folder = folder;
  addFolder(window(), {});

  EXPECT_EQ(dialogs.folderCaptions, std::vector<std::string>{"File Directory"});
  ASSERT_EQ(window().lv.count(), 1);
  EXPECT_EQ(window().lv.info(0).filename, folder + "/a.AVI");
  EXPECT_TRUE(prompter.shown.empty());
}

// Catches a listed name cut at a blank, a quote, a '$' or a leading '-', and a folder that
// cannot be read taken for an empty one.
TEST_F(MainWindowTest, AddingAFolderKeepsOddNamesAndSaysWhyAFolderCannotBeRead) {
  // The folder holds a blank, a '$' and a trailing slash; the names hold a leading '-', a
  // non-ASCII letter and both quote kinds.
  const std::string folder = "/media/odd folder $HOME/";
  const std::vector<std::string> names{"-rf.avi", "Sommer in Köln.wmv", "it's \"q\".mp4"};
  for (const std::string& name : names) world.encoder.addClip(folder + name);
  dialogs.folder = folder;
  addFolder(window(), {});
  ASSERT_EQ(window().lv.count(), 3);
  // Each row keeps the full path exactly as listed.
  for (int row = 0; row < 3; ++row) EXPECT_EQ(window().lv.info(row).filename, folder + names[row]);
  EXPECT_TRUE(prompter.shown.empty());

  world.files.addFolder("/media/locked");
  // Listing this folder fails, so it must be reported rather than treated as empty.
  world.files.failures["/media/locked"] = "Permission denied";
  dialogs.folder = "/media/locked";
  addFolder(window(), {});
  // The failed listing adds no rows and gives one error box naming the folder and the reason.
  EXPECT_EQ(window().lv.count(), 3);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].kind, "error");
  EXPECT_EQ(prompter.shown[0].text, "/media/locked: cannot list it (Permission denied)");
}

// Catches dialogs that open in the working or program folder, forget where the user added
// from, or open on a folder that is gone.
TEST_F(MainWindowTest, AddFilesAndAddFolderOpenWhereTheUserAddedFromLast) {
  const std::string home = folders().home;
  window().FormShow();
  // Nothing was chosen in either dialog, so both start at home and nothing is remembered yet.
  addFiles(window(), {});
  addFolder(window(), {});
  EXPECT_EQ(dialogs.fileDialogStarts, std::vector<std::string>{home}) << "the first time: home";
  EXPECT_EQ(dialogs.folderStarts, std::vector<std::string>{home});
  EXPECT_NE(home, stagedProgramFolder());

  dialogs.files = {media("a.avi")};
  addFiles(window(), {});
  dialogs.files.clear();
  addFolder(window(), {});
  // Adding a.avi remembers its folder, with a trailing slash, for the folder dialog too.
  EXPECT_EQ(dialogs.folderStarts.back(), "/media/clips/") << "the files' folder";

  world.files.addFolder("/media/folder");
  dialogs.folder = "/media/folder";
  addFolder(window(), {});
  dialogs.folder.clear();
  addFiles(window(), {});
  // Adding a folder is remembered for the next file dialog.
  EXPECT_EQ(dialogs.fileDialogStarts.back(), "/media/folder/") << "the folder added";

  struct Case {
    const char* name;
    std::string remembered;
    std::string start;
  } cases[] = {
      {"a vanished folder: its nearest parent", "/media/clips/gone/deeper", "/media/clips/"},
      {"a vanished tree: home", "/nowhere/at/all/", home},
      {"a file, not a folder: its folder", media("a.avi"), "/media/clips/"},
      {"a relative folder: home", "clips", home},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // sourceFolder is set directly to reach each fallback: nearest existing parent, home, a file's
    // own folder, and home for a relative path.
    window().sourceFolder = c.remembered;
    addFiles(window(), {});
    EXPECT_EQ(dialogs.fileDialogStarts.back(), c.start);
  }
}

// Catches an Open of the output folder that fails in silence, or a box without the folder.
TEST_F(MainWindowTest, AnOutputFolderNoProgramOpensIsNamedInOneBoxWithTheReason) {
  window().ed_outputChange("/media/out/");
  openOutputFolder(window(), {});
  // The first open succeeds and shows nothing; the shell then fails the second.
  EXPECT_TRUE(prompter.shown.empty());
  shell.outcome = std::unexpected(Problem{"", "no program on this desktop handles it"});
  openOutputFolder(window(), {});
  // Both attempts reach the shell; only the failing one shows a box.
  ASSERT_EQ(shell.foldersOpened.size(), 2u);
  EXPECT_EQ(shell.foldersOpened[1].first, "/media/out/");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].kind, "error");
  EXPECT_EQ(prompter.shown[0].text,
            "No program could open /media/out/: no program on this desktop handles it.");
}

TEST_F(MainWindowTest, RemovingKeepsTheOtherRowsAndSelectsTheRowAtTheLastDeletedIndex) {
  putRows(5);
  selectRows({1, 3});
  // Rows 0 to 4, removing 1 and 3, leaves row0, row2 and row4. Row 3's index minus the one row
  // removed before it gives 2, the last row.
  removeSelected(window(), {});
  ASSERT_EQ(window().lv.count(), 3);
  EXPECT_EQ(window().lv.info(2).filename, "/m/row4.avi");
  EXPECT_EQ(window().lv.window(1).startseconds, 2);
  EXPECT_EQ(window().lv.firstSelected(), 2);  // where row 3 was deleted: now the last row

  selectRows({0, 1, 2});
  window().click("bt_remove");
  EXPECT_EQ(window().lv.count(), 0);
  // An empty list disables Start and Clear, but opening a DVD stays enabled.
  EXPECT_FALSE(window().ui.find("bt_start")->enabled);
  EXPECT_FALSE(window().ui.find("Clear2")->enabled);
  EXPECT_TRUE(window().ui.find("bt_dvdopen")->enabled);
}

// Catches the selection landing on the row after the one at the last deletion's place.
TEST_F(MainWindowTest, AfterRemovingTheRowAtTheLastDeletionsPlaceIsSelected) {
  putRows(6);
  selectRows({1, 3});
  // Rows 0 to 5, removing 1 and 3, leaves row0, row2, row4 and row5. Index 3 minus one gives 2,
  // which holds row4, not row5 at index 3.
  removeSelected(window(), {});
  ASSERT_EQ(window().lv.count(), 4);
  EXPECT_EQ(window().lv.firstSelected(), 2);
  EXPECT_EQ(window().lv.cell(2, kColumnTitle), "row4");
}

TEST_F(MainWindowTest, ClearAsksFirstAndRenameKeepsTheTitleForAnEmptyText) {
  putRows(2);
  clearList(window(), {});  // the fake answers No
  EXPECT_EQ(window().lv.count(), 2);
  prompter.answers.push_back(Answer::Yes);
  // With Yes queued, the Clear control runs the same command, and each attempt shows one confirm
  // box.
  window().click("Clear2");
  EXPECT_EQ(window().lv.count(), 0);
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[1].kind, "confirm");

  putRows(2);
  renameSelected(window(), {});  // nothing selected: nothing happens
  EXPECT_FALSE(window().ui.find("edt_tit")->visible);
  window().lv.selectOnly(1);
  // The view says where it draws the row; the box goes there.
  window().titleCellOf = [](int row) { return Rect{0, 40 + row * 23, 130, 23}; };
  renameSelected(window(), {});
  const UiElement& box = *window().ui.find("edt_tit");
  EXPECT_TRUE(box.visible);
  EXPECT_EQ(box.text, "row1");
  EXPECT_EQ(box.bounds, (Rect{0, 63, 130, 23}));
  // Clearing the text and leaving keeps the old title.
  window().edt_titChange("");
  window().edt_titExit();
  EXPECT_EQ(window().lv.cell(1, kColumnTitle), "row1");
  EXPECT_FALSE(window().ui.find("edt_tit")->visible);

  renameSelected(window(), {});
  window().edt_titChange("holiday");
  // Any key other than Enter or Escape leaves the box open.
  window().edt_titKeyUp(Key::Other);
  EXPECT_TRUE(window().ui.find("edt_tit")->visible);
  window().edt_titKeyUp(Key::Enter);
  EXPECT_EQ(window().lv.cell(1, kColumnTitle), "holiday");

  // Escape keeps the old title, and the focus leaving afterwards changes nothing.
  renameSelected(window(), {});
  window().edt_titChange("typed by mistake");
  window().edt_titKeyUp(Key::Escape);
  EXPECT_FALSE(window().ui.find("edt_tit")->visible);
  window().edt_titExit();
  EXPECT_EQ(window().lv.cell(1, kColumnTitle), "holiday");
}

// Catches keys that go around the control states: Delete pressed in a quality box removing
// jobs, F2 renaming during a batch.
TEST_F(MainWindowTest, KeysReachTheirCommandsOnlyWhereAndWhenTheControlAllows) {
  struct Case {
    const char* name;
    Key key;
    const char* focus;
    bool converting;
    int rowsLeft;
    bool renaming;
  } cases[] = {
      {"Delete in the list removes", Key::Delete, "lv", false, 1, false},
      {"Delete in a quality box does not", Key::Delete, "cb_size", false, 2, false},
      {"Delete during a batch does not", Key::Delete, "lv", true, 2, false},
      {"F2 renames", Key::F2, "lv", false, 2, true},
      {"F2 during a batch does not", Key::F2, "lv", true, 2, false},
      {"a key without a command", Key::Other, "lv", false, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Converting is cleared before the rows are rebuilt so each case starts from the same state.
    window().batch.setConverting(false);
    window().lv.clear();
    putRows(2);
    window().lv.selectOnly(0);
    window().batch.setConverting(c.converting);
    window().keyPressed(c.key, c.focus);
    EXPECT_EQ(window().lv.count(), c.rowsLeft);
    EXPECT_EQ(window().ui.find("edt_tit")->visible, c.renaming);
    // Escape closes any rename box a case opened, so the next case starts with it hidden.
    window().edt_titKeyUp(Key::Escape);
  }
  // Refused keys never reach a command, so no command shows its own refusal box.
  EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.front().text;
}

TEST_F(MainWindowTest, EditsAreRefusedDuringABatchAndDuringAPreview) {
  struct Case {
    const char* name;
    bool converting;
    bool preview;
    int text;
  } cases[] = {{"batch", true, false, 26}, {"preview", false, true, 27}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prompter.shown.clear();
    window().lv.clear();
    putRows(3);
    selectRows({0, 1, 2});
    // The flags are assigned directly instead of through setConverting and setActive, so the
    // commands must refuse by their own checks.
    window().batch.converting = c.converting;
    window().preview.active = c.preview;
    removeSelected(window(), {});
    clearList(window(), {});
    EXPECT_EQ(window().lv.count(), 3);
    ASSERT_EQ(prompter.shown.size(), 2u);
    // Both refusal texts must be non-empty, or the equality checks below would prove nothing.
    const std::string refusal = window().texts().text(c.text);
    EXPECT_FALSE(refusal.empty());
    for (const auto& box : prompter.shown) {
      EXPECT_EQ(box.kind, "warning");
      EXPECT_EQ(box.text, refusal);
    }
    window().batch.converting = false;
    window().preview.active = false;
  }
}

TEST_F(MainWindowTest, CheckMarksListClickAndTheNotificationIcon) {
  putRows(3);
  // Unchecking and checking apply to every row.
  checkAll(window(), false);
  EXPECT_FALSE(window().lv.row(2).checked);
  checkAll(window(), true);
  EXPECT_TRUE(window().lv.row(0).checked && window().lv.row(2).checked);

  window().ui.add("alltime");
  // Row 2 is trimmed to 42 seconds, and clicking it makes the player show 00:00:42 and enable
  // Rename.
  window().lv.setTrim(2, 0, 42);
  window().lv.selectOnly(2);
  window().lvClick();
  EXPECT_EQ(window().preview.currentIndex, 2);
  EXPECT_EQ(window().ui.find("alltime")->text, "00:00:42");
  EXPECT_TRUE(window().ui.find("Rename1")->enabled);

  // Running in the background hides the window behind the tray icon; only a left button release
  // restores it.
  runInBackground(window(), {});
  EXPECT_TRUE(tray.iconShown && tray.windowHidden);
  window().TrayIconMessage(TrayMouse::Other);
  EXPECT_TRUE(tray.windowHidden);
  window().TrayIconMessage(TrayMouse::LeftButtonUp);
  EXPECT_FALSE(tray.iconShown || tray.windowHidden);
}

TEST_F(MainWindowTest, BrowseSetsTheOutputFolderOnlyWhenOneWasChosen) {
  window().ed_outputChange("/before/");
  // With no folder chosen, the text and the batch folder are left alone.
  chooseOutputFolder(window(), {});  // nothing chosen
  EXPECT_EQ(window().ui.find("ed_output")->text, "/before/");
  dialogs.folder = "/media/converted";
  chooseOutputFolder(window(), {});
  EXPECT_EQ(window().ui.find("ed_output")->text, "/media/converted");
  // A chosen folder goes both into the box and into the batch.
  EXPECT_EQ(window().batch.outputFolder, "/media/converted");
  ASSERT_EQ(dialogs.folderCaptions.size(), 2u);
  EXPECT_FALSE(dialogs.folderCaptions[0].empty());  // text 37 of the shipped language table
  // The first Browse chose nothing, so the second also starts at /before/.
  EXPECT_EQ(dialogs.folderStarts, (std::vector<std::string>{"/before/", "/before/"}))
      << "Browse opens on the output folder, not where files were added from";
}

// Catches a control that reaches the wrong command, a name compared loosely, or a skin element
// that reaches an ordinary control's command.
TEST_F(MainWindowTest, EveryControlOfACommandReachesItThroughTheOneTable) {
  // Three control names are bound to the same remove command.
  for (const char* control : {"Remove1", "Rmove1", "bt_remove"}) {
    SCOPED_TRACE(control);
    window().lv.clear();
    putRows(2);
    selectRows({0});
    EXPECT_TRUE(window().click(control));
    EXPECT_EQ(window().lv.count(), 1);
  }
  window().lv.clear();
  putRows(2);
  selectRows({0});
  window().Skin1Click("remove");
  EXPECT_EQ(window().lv.count(), 1);

  // Names that differ by case, by a suffix or by a trailing blank match neither table.
  for (const char* other : {"Remove", "remove1", "REMOVE", "bt_remove "}) {
    SCOPED_TRACE(other);
    selectRows({0});
    EXPECT_FALSE(window().click(other));
    window().Skin1Click(other);
    EXPECT_EQ(window().lv.count(), 1);
  }
  // A skin element and an ordinary control with the same name reach different entries because the
  // source is part of the key.
  window().Skin1Click("bt_remove");
  EXPECT_EQ(window().lv.count(), 1) << "a skin element reached an ordinary control's command";
  EXPECT_FALSE(window().click("remove")) << "an ordinary control reached a skin command";

  // Each binding must come back from commandFor under its own source and name.
  for (const CommandBinding& binding : commandTable()) {
    SCOPED_TRACE(binding.name);
    EXPECT_EQ(commandFor(binding.source, binding.name), binding.command);
  }
}
