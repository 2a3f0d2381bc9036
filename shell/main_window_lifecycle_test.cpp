/*
 * Tests the main window's start-up and close against fake seams and a private home folder.
 * Settings, quality picks and the source folder are written at close and read back by a second
 * window with the same executable name. Further tests cover the close question during a batch, the
 * sibling programs started at close, and pop-up offsets and hover hints read from a layout file.
 * Damaged skin and layout files must be reported while the designed elements and controls are
 * kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "shell/command_handlers.h"
#include "shell/designed_layout.h"
#include "tests/support/ui_recorder.h"
#include "tests/support/window_fixture.h"

namespace {

/// A window that keeps its settings in a private home folder, started and closed like the
/// real one, under an executable name chosen by the test.
class MainWindowLifecycleTest : public testing::Test, protected WindowFixture {
 protected:
  // The prompter's boxes are cleared first, so each started window is checked only against the
  // boxes of its own start.
  std::unique_ptr<Tfm_main> start(const std::string& executable) {
    prompter.shown.clear();
    auto window = create(executable, Persistence::UserFiles);
    window->FormShow();
    return window;
  }
};

}  // namespace

// Each edition opens on its own default profile: 53, 7 or 1. The output folder defaults to "My
// Video/" under home, with a trailing '/'. The list is hidden and Start is disabled because there
// are no rows yet.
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
    EXPECT_EQ(window->ui.find("ed_output")->text, home.path().string() + "/My Video/");
    EXPECT_FALSE(window->ui.find("lv")->visible);
    EXPECT_FALSE(window->ui.find("bt_start")->enabled);
    EXPECT_EQ(window->ui.find("AboutOrvoVideoConverter1")->text,
              "About " + std::string(c.executable));
  }
}

TEST_F(MainWindowLifecycleTest, TheSavedProfileAndItsPicksComeBackAtTheNextStart) {
  {
    // The first window is closed through FormCloseQuery, which writes the settings; the block's
    // end destroys it before the second start reads them.
    auto window = start("videoconverter");
    window->selectProfile(104);
    window->quality.pickByUser(QualityList::video, 3);
    window->selectProfile(17);  // leaving 104 stores its picks
    window->selectProfile(104);
    window->batch.finishAction = 1;
    window->batch.filesAtOnce = 0;
    window->batch.outputFolder = "/tmp/elsewhere/";
    window->picker.highlightedCategory = 1;
    EXPECT_TRUE(window->FormCloseQuery());
  }
  auto again = start("videoconverter");
  EXPECT_EQ(again->currentProfile.number, 104);
  EXPECT_EQ(again->quality.cb_videobitrate.pick, 3);
  EXPECT_EQ(again->batch.finishAction, 1);
  EXPECT_EQ(again->batch.filesAtOnce, 0);  // one per processor core
  EXPECT_EQ(again->ui.find("ed_output")->text, "/tmp/elsewhere/");
  EXPECT_EQ(again->picker.highlightedCategory, 1);
}

// Catches a folder added from that is forgotten at close, so the next run opens at home again.
TEST_F(MainWindowLifecycleTest, TheFolderAddedFromLastComesBackAtTheNextStart) {
  // The folder dialog returns "/media/kept" for the first window. The second window clears it, so
  // only the remembered source folder can explain where its file dialog starts.
  world.files.addFolder("/media/kept");
  {
    auto window = start("videoconverter");
    dialogs.folder = "/media/kept";
    addFolder(*window, {});
    EXPECT_TRUE(window->FormCloseQuery());
  }
  dialogs.folder.clear();
  auto again = start("videoconverter");
  addFiles(*again, {});
  // The folder dialog still starts at home; only the file dialog starts at the remembered folder,
  // now ending in '/'.
  EXPECT_EQ(dialogs.folderStarts, std::vector<std::string>{folders().home});
  EXPECT_EQ(dialogs.fileDialogStarts, std::vector<std::string>{"/media/kept/"});
}

// Catches picks of the profile in use that are lost because they were stored only when
// another profile was chosen.
TEST_F(MainWindowLifecycleTest, ThePicksOfTheProfileInUseAreStoredAtClose) {
  // Each of the four quality lists gets a pick in profile 104, and 104 is never left before close.
  // The picks can therefore come back only through the store write in saveSettings.
  struct Case {
    QualityList list;
    int pick;
  } cases[] = {{QualityList::size, 1},
               {QualityList::video, 4},
               {QualityList::audio, 1},
               {QualityList::channel, 0}};
  {
    auto window = start("videoconverter");
    window->selectProfile(104);
    for (const auto& c : cases) window->quality.pickByUser(c.list, c.pick);
    EXPECT_TRUE(window->FormCloseQuery());
  }
  auto again = start("videoconverter");
  ASSERT_EQ(again->currentProfile.number, 104);
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.list));
    EXPECT_EQ(again->quality.list(c.list).pick, c.pick);
  }
  // Neither the close nor the second start may show a box. `front()` is read only in the failure
  // message, where the list is not empty.
  EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.front().text;
}

// The second FormShow must return early. If it reloaded anything, the typed folder and profile 17
// would be replaced by the saved settings.
TEST_F(MainWindowLifecycleTest, ASecondShowReloadsNothing) {
  auto window = start("videoconverter");
  window->selectProfile(17);
  window->ed_outputChange("/typed/");
  window->FormShow();
  EXPECT_EQ(window->currentProfile.number, 17);
  EXPECT_EQ(window->ui.find("ed_output")->text, "/typed/");
}

TEST_F(MainWindowLifecycleTest, ClosingDuringABatchAsksAndYesStopsIt) {
  auto window = start("videoconverter");
  world.encoder.addClip("/media/clips/a.mp4");
  window->addSources({"/media/clips/a.mp4"});
  window->ed_outputChange(home.file("out/"));
  window->click("bt_start");
  ASSERT_TRUE(window->batch.converting);

  // Answers are queued before the question is asked. No must leave the batch converting, and Yes
  // must stop it, leaving its row at "Stop".
  prompter.answers.push_back(Answer::No);
  EXPECT_FALSE(window->FormCloseQuery());
  EXPECT_TRUE(window->batch.converting);
  EXPECT_EQ(prompter.shown.back().text, "The convertion is processing, are you sure to quit?");

  prompter.answers.push_back(Answer::Yes);
  EXPECT_TRUE(window->FormCloseQuery());
  EXPECT_FALSE(window->batch.converting);
  EXPECT_EQ(window->lv.cell(0, kColumnStatus), "Stop");
}

// Catches a change that goes around the model's notices: the view would keep the old caption.
TEST_F(MainWindowLifecycleTest, EveryChangeOfTheStartUpSequenceReachesTheView) {
  // The recorder is attached before FormShow, so it sees every update the start-up makes. Each
  // named control must get at least one change notice.
  auto window = create("videoconverter", Persistence::UserFiles);
  UiRecorder recorder(window->ui);
  window->FormShow();
  for (const char* name : {"AboutOrvoVideoConverter1", "ed_output", "lv", "bt_start"}) {
    EXPECT_GE(recorder.changes(name), 1) << name;
  }
  EXPECT_EQ(window->ui.find("AboutOrvoVideoConverter1")->text, "About videoconverter");
}

// Two files must appear: the settings as "<executable>.ini" and the quality store as "pro
// <executable>.ini".
TEST_F(MainWindowLifecycleTest, TheSettingsLiveInTheUsersConfigurationFolder) {
  auto window = start("wmv-converter");
  window->selectProfile(104);
  EXPECT_TRUE(window->FormCloseQuery());
  const std::string config = folders().config;
  EXPECT_TRUE(std::filesystem::is_regular_file(config + "wmv-converter.ini"));
  EXPECT_TRUE(std::filesystem::is_regular_file(config + "pro wmv-converter.ini"));
}

namespace {

/// A companion program: only its name matters, the fake processes start nothing.
void writeCompanion(const std::string& path) {
  // The file needs only to exist with owner permissions. Its content is never run, because the
  // fake processes start nothing.
  std::ofstream(path) << "#!/bin/sh\n";
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

}  // namespace

// Catches a launch without the marker, a launch of a sibling that is not there or not listed,
// and a sibling handed to the desktop's "open" (which shows a script instead of running it)
// instead of being started as a program that lives on after this one.
TEST_F(MainWindowLifecycleTest, TheMarkerRunsTheSiblingsThatArePresentAsPrograms) {
  // The program folder is "program/" inside a temporary parent, and the siblings live in that
  // parent. The test runs three closes: without the marker, with the marker but the siblings
  // renamed away, and with both siblings back plus an unlisted program.
  TempFolder parent;
  const std::string program = parent.file("program") + "/";
  std::filesystem::create_directory(program);
  const auto closeWindow = [&] {
    // Each close uses a new window with Persistence::None, so no settings file gets in the way.
    EXPECT_TRUE(create("videoconverter", Persistence::None, program)->FormCloseQuery());
  };
  writeCompanion(parent.file("mp3-converter"));
  writeCompanion(parent.file("ipod-converter"));
  closeWindow();  // no marker yet
  EXPECT_TRUE(world.processes.detached.empty()) << "run without the marker";

  std::ofstream(program + "show.dat") << "";
  std::filesystem::rename(parent.file("mp3-converter"), parent.file("away"));
  std::filesystem::rename(parent.file("ipod-converter"), parent.file("away too"));
  closeWindow();  // nothing to run
  EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.front().text;
  EXPECT_TRUE(world.processes.detached.empty()) << "a sibling that is not there was run";

  std::filesystem::rename(parent.file("away"), parent.file("mp3-converter"));
  std::filesystem::rename(parent.file("away too"), parent.file("ipod-converter"));
  // "unknown-program" is present but not one of the edition's programs, so it must not be started.
  writeCompanion(parent.file("unknown-program"));
  closeWindow();
  std::vector<std::string> run;
  // Each detached start must carry the sibling's path as its only argument and the parent folder
  // as its working directory.
  for (const ProcessOptions& started : world.processes.detached) {
    ASSERT_EQ(started.argv.size(), 1u);
    EXPECT_EQ(started.workdir, parent.path().string() + "/");
    run.push_back(started.argv[0]);
  }
  std::sort(run.begin(), run.end());
  EXPECT_EQ(
      run, (std::vector<std::string>{parent.file("ipod-converter"), parent.file("mp3-converter")}));
  // Siblings must go through detached starts, not attached ones, and never through the desktop
  // shell's folder or URL opening.
  EXPECT_TRUE(world.processes.started.empty()) << "a sibling tied to this program's life";
  EXPECT_TRUE(shell.foldersOpened.empty());
  EXPECT_TRUE(shell.urlsOpened.empty());
}

// Catches menus opened at the wrong place, a missing section not falling back to 6 and 64,
// and hover names compared loosely.
TEST_F(MainWindowLifecycleTest, MenusOpenAtTheLayoutsOffsetsAndHoverShowsEachElementsText) {
  TempFolder program;
  for (const char* name : {"profiles.pop", "language.info", "softinfo.dat", "skn.skn"}) {
    std::filesystem::copy_file(stagedProgramFolder() + name, program.file(name));
  }
  // Only a "[file]" section with left 216 and top 32 is written. "file" must open its menu at
  // (216, 32), while "help" and "settings", which have no section, get (6, 64).
  std::ofstream(program.file("Skin.ini")) << "[file]\nleft=216\ntop=32\n";
  const auto created = create("videoconverter", Persistence::None, program.path().string());
  Tfm_main& window = *created;
  window.FormShow();
  std::vector<ViewRequest> requests;
  window.viewRequests.add([&](const ViewRequest& request) { requests.push_back(request); });
  struct Case {
    const char* element;
    const char* menu;
    PopupOffset offset;
  } cases[] = {{"file", "zm_popup_file", {216, 32}},
               {"help", "zm_pop_help", {6, 64}},
               {"settings", "zm_pop_edit", {6, 64}},
               {"dvdfile", "pop_dvd", {16, 54}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element);
    requests.clear();
    window.Skin1Click(c.element);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, ViewRequest::Kind::PopUp);
    EXPECT_EQ(requests[0].menu, c.menu);
    EXPECT_EQ(requests[0].offset, c.offset);
  }
  requests.clear();
  // Names compare exactly, so "Help" matches nothing; "chapter" must not open a menu either.
  window.Skin1Click("Help");
  window.Skin1Click("chapter");
  EXPECT_TRUE(requests.empty());

  const auto hint = [&] { return window.ui.find("hint")->text; };
  window.Skin1MouseMove("browse");
  EXPECT_EQ(hint(), window.texts().text(19));
  window.Skin1MouseMove("profilestext");
  EXPECT_EQ(hint(), window.texts().text(3));
  // "Browse" differs from "browse" only in case, so it gets the fallback hint: text 25 followed by
  // the program's name.
  window.Skin1MouseMove("Browse");
  EXPECT_EQ(hint(), window.texts().text(25) + " videoconverter.");
}

// Catches a damaged skin file leaving the window without menus, picker and close button.
TEST_F(MainWindowLifecycleTest, ADamagedSkinFileIsReportedAndTheDesignedSkinIsUsed) {
  TempFolder program;
  for (const char* name : {"profiles.pop", "language.info", "softinfo.dat", "Skin.ini"}) {
    std::filesystem::copy_file(stagedProgramFolder() + name, program.file(name));
  }
  std::ofstream(program.file("skn.skn")) << "form ridorivurudevuvoz 820 562\n"
                                            "element mainclose button 784 8 28 24 size=abc\n";
  const auto created = create("videoconverter", Persistence::None, program.path().string());
  Tfm_main& window = *created;
  window.FormShow();

  // The program folder has no bitmaps; those are reported in boxes of their own.
  const std::string skinError = program.file("skn.skn") + ": line 2: the size \"abc\"";
  // Only error boxes that start with the skin's path and line are counted, because the missing
  // bitmaps raise boxes of their own.
  const auto skinBoxes = std::ranges::count_if(prompter.shown, [&](const auto& box) {
    return box.kind == "error" && box.text.starts_with(skinError);
  });
  EXPECT_EQ(skinBoxes, 1);
  for (const char* element : {"mainclose", "mainmin", "file", "help", "profiles", "hint"}) {
    SCOPED_TRACE(element);
    ASSERT_TRUE(window.ui.has(element));
    EXPECT_TRUE(window.ui.find(element)->visible);
    EXPECT_GT(window.ui.find(element)->bounds.value_or(Rect{}).width, 0);
  }
  EXPECT_TRUE(window.cutterUi.has("cutclose"));

  std::vector<ViewRequest> requests;
  window.viewRequests.add([&](const ViewRequest& request) { requests.push_back(request); });
  // "file" opens a pop-up and "mainclose" asks to close. "profiles" opens the picker without a
  // view request, which is why exactly two requests are expected.
  window.Skin1Click("file");
  window.Skin1Click("profiles");
  window.Skin1Click("mainclose");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].kind, ViewRequest::Kind::PopUp);
  EXPECT_EQ(requests[1].kind, ViewRequest::Kind::Close);
  EXPECT_TRUE(window.picker.isOpen());
}

// Catches a damaged layout file giving a window without Convert, the list and the boxes, and
// without a word about it.
TEST_F(MainWindowLifecycleTest, AGarbledLayoutFileKeepsTheControlsWhereTheyWereDesigned) {
  TempFolder program;
  for (const char* name : {"profiles.pop", "language.info", "softinfo.dat", "skn.skn"}) {
    std::filesystem::copy_file(stagedProgramFolder() + name, program.file(name));
  }
  std::filesystem::copy(stagedProgramFolder() + "images", program.file("images"),
                        std::filesystem::copy_options::recursive);
  // The contents are garbled bytes and an unclosed section, so the file is not a readable layout.
  std::ofstream(program.file("Skin.ini"), std::ios::binary) << "\x89PNG\r\n\x1a\n[bt_start\nLeft";
  const auto created = create("videoconverter", Persistence::None, program.path().string());
  Tfm_main& window = *created;
  window.FormShow();

  // The garbled file must give exactly one warning starting with its path, and each checked
  // control must keep its designed bounds.
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].kind, "warning");
  EXPECT_EQ(prompter.shown[0].text.rfind(program.file("Skin.ini") + ": ", 0), 0u);
  for (const char* control : {"bt_start", "bt_dvdopen", "lv", "cb_size", "cb_videobitrate",
                              "cb_audiobitrate", "cb_channel", "ed_output"}) {
    SCOPED_TRACE(control);
    const auto designed =
        std::ranges::find(designedControls(), std::string_view(control), &DesignedControl::name);
    ASSERT_NE(designed, designedControls().end());
    EXPECT_EQ(window.ui.find(control)->bounds, designed->bounds);
  }
  EXPECT_TRUE(window.ui.find("bt_start")->visible);
  EXPECT_TRUE(window.ui.find("cb_size")->visible);
}
