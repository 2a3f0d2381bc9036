/*
 * Checks the profile picker in two settings. ProfilePickerTest builds a bare picker over its own
 * UiModel, fake files and fake prompter, and reads the outcome straight off the model.
 * PickerInWindowTest drives the same picker through the main window fixture, so clicks, selection,
 * saving and restarts all take part. The helpers visiblePanels, shownBitmap and loads turn model
 * state and recorder notices into values that are easy to compare. Expected panel lists follow
 * table order: pl_main first, then the order of pickerPanels().
 */
#include "shell/profile_picker.h"

#include <gtest/gtest.h>

#include "profiles/picker_panels.h"
#include "tests/support/fake_files.h"
#include "tests/support/fake_seams.h"
#include "tests/support/test_env.h"
#include "tests/support/ui_recorder.h"
#include "tests/support/window_fixture.h"

namespace {

// Passed to configure; the nested-panel check expects pl_mkv's left edge to equal pl_video1's left
// plus exactly this amount.
constexpr int kLeftMoveInt = 310;

/// The panels and the column that are visible, in table order.
std::vector<std::string> visiblePanels(const UiModel& ui) {
  // pl_main is pushed before the table walk, so an expected vector must list the column first when
  // it is shown.
  std::vector<std::string> visible;
  if (ui.find("pl_main")->visible) visible.emplace_back("pl_main");
  for (const PickerPanel& panel : pickerPanels()) {
    if (ui.find(std::string(panel.name))->visible) visible.emplace_back(panel.name);
  }
  return visible;
}

/// The bitmap shown by a picture, relative to the images folder.
std::string shownBitmap(const UiModel& ui, const std::string& picture, const std::string& folder) {
  const std::string& path = ui.find(picture)->bitmap;
  // Strips the images folder so expectations read like "sub/move/8.bmp" whatever the staged folder
  // is; a path outside that folder is returned whole.
  return path.starts_with(folder) ? path.substr(folder.size()) : path;
}

/// How many pictures were loaded: each load is one notice on a picture.
int loads(const UiRecorder& recorder) {
  // Counts notices only on btim_1..kLastButtonNumber and on the category pictures, so changes to
  // the backdrop or panels do not add to the count.
  int count = 0;
  for (int number = 1; number <= kLastButtonNumber; ++number) {
    count += recorder.changes("btim_" + std::to_string(number));
  }
  for (const PickerCategory& category : pickerCategories()) {
    count += recorder.changes(std::string(category.picture));
  }
  return count;
}

/// The picker on its own, in the staged program folder (its bitmaps mirrored in fake files), laid
/// out as the shipped layout file lays it out and opened as the full picker.
class ProfilePickerTest : public testing::Test {
 protected:
  // The bitmaps are mirrored before any configure call, so loadNormalBitmaps finds all of them.
  // pl_main gets the layout's bounds because editions place their single panel by the column's
  // left edge, 8 here.
  ProfilePickerTest() {
    files.mirror(folder + "images");
    ui.add("pl_main");
    ui.update("pl_main", [](UiElement& element) { element.bounds = Rect{8, 108, 153, 358}; });
    ui.add("di");
    ui.add("pl_play");
  }
  // Asserts that no normal bitmap is missing, so a broken staged folder fails here rather than in
  // later comparisons.
  void configure(const std::string& executable, const std::string& folder) {
    picker.configure(folder, executable, kLeftMoveInt);
    ASSERT_TRUE(picker.loadNormalBitmaps().empty());
  }
  std::string bitmap(const std::string& picture) const {
    return shownBitmap(ui, picture, folder + "images/");
  }

  UiModel ui;
  FakePrompter prompter;
  FakeFiles files;
  // Declared after ui, prompter and files, so the objects it holds references to are constructed
  // before it.
  ProfilePicker picker{ui, prompter, files};
  std::string folder = stagedProgramFolder();
};

}  // namespace

// Profiles 8 and 13 land on the second video page, and 125 shows its nested panel together with
// pl_video1. After each close nothing is visible and the backdrop is hidden.
TEST_F(ProfilePickerTest, TheFullPickerOpensOnThePanelOfTheLoadedProfile) {
  configure("videoconverter", folder);
  struct Case {
    int profile;
    std::vector<std::string> visible;
    int category;
  } cases[] = {
      {1, {"pl_main", "pl_video1"}, 1},
      {8, {"pl_main", "pl_video2"}, 1},
      {13, {"pl_main", "pl_video2"}, 1},
      {22, {"pl_main", "pl_audio2"}, 2},
      {27, {"pl_main", "pl_ipod"}, 3},
      {33, {"pl_main", "pl_ipod"}, 3},
      {40, {"pl_main", "pl_iphone"}, 4},
      {45, {"pl_main", "pl_gphone"}, 5},
      {59, {"pl_main", "pl_psp"}, 7},
      {100, {"pl_main", "pl_animation"}, 13},
      {125, {"pl_main", "pl_video1", "pl_mkv"}, 1},
      {137, {"pl_main", "pl_modern"}, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    picker.open(c.profile);
    EXPECT_EQ(visiblePanels(ui), c.visible);
    EXPECT_EQ(picker.highlightedCategory, c.category);
    // Categories are numbered from 1, so category c is entry c-1 of the table.
    const std::string picture(pickerCategories()[size_t(c.category - 1)].picture);
    EXPECT_TRUE(bitmap(picture).starts_with("main/move/"));
    EXPECT_TRUE(ui.find("di")->visible);
    EXPECT_TRUE(ui.find("pl_back")->visible);
    picker.close();
    EXPECT_EQ(visiblePanels(ui), std::vector<std::string>{});
    EXPECT_FALSE(ui.find("di")->visible);
  }
  // The nested panel opens beside the first video page, by the layout's distance.
  picker.open(125);
  const Rect page = *ui.find("pl_video1")->bounds;
  EXPECT_EQ(ui.find("pl_mkv")->bounds->left, page.left + kLeftMoveInt);
  EXPECT_EQ(ui.find("pl_mkv")->bounds->top, page.top);
  // None of the opens or closes above may raise a message box.
  EXPECT_TRUE(prompter.shown.empty());
}

// Each case gets a fresh UiModel and picker, so panels from the previous edition cannot stay
// visible. Every edition opens at profile 27, even when that profile is not on its panel.
TEST_F(ProfilePickerTest, AnEditionShowsItsPanelAloneAtTheColumnsPlace) {
  struct Case {
    const char* executable;
    std::vector<std::string> visible;
    int left;
    bool flat;
  } cases[] = {
      {"ipod-converter", {"pl_ipod"}, 8, true},  {"mirel-ipod-converter", {"pl_ipod"}, 88, true},
      {"mp3-converter", {"pl_audio1"}, 8, true}, {"avi-converter", {"pl_avi"}, 8, false},
      {"wmv-converter", {}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.executable);
    UiModel model;
    model.add("pl_main");
    model.update("pl_main", [](UiElement& element) { element.bounds = Rect{8, 108, 153, 358}; });
    ProfilePicker edition(model, prompter, files);
    edition.configure(folder, c.executable, kLeftMoveInt);
    edition.open(27);
    EXPECT_EQ(visiblePanels(model), c.visible);
    // The wmv case shows no panel, so there are no bounds to check.
    if (c.visible.empty()) continue;
    const UiElement& panel = *model.find(c.visible.front());
    EXPECT_EQ(panel.bounds->left, c.left);
    EXPECT_EQ(panel.flat, c.flat);
    // Flattened panels move their rows up by one pixel.
    const int firstRow = findPickerPanel(c.visible.front())->rows.front().number;
    // Flat panels expect the first row's top at -1; the others expect 0.
    EXPECT_EQ(model.find("btim_" + std::to_string(firstRow))->bounds->top, c.flat ? -1 : 0);
  }
}

// After opening at 17, Image2 turns to pl_audio2 and Image5 turns back, and both pages stay flat
// in the edition's place, with btim_26 at top 196.
TEST_F(ProfilePickerTest, TheMp3EditionTurnsItsPagesInTheEditionsPlace) {
  configure("mp3-converter", folder);
  picker.open(17);
  picker.click("Image2");
  EXPECT_EQ(visiblePanels(ui), std::vector<std::string>{"pl_audio2"});
  EXPECT_TRUE(ui.find("pl_audio2")->flat);
  EXPECT_EQ(ui.find("btim_26")->bounds->top, 196);
  EXPECT_TRUE(picker.audioFirstPage);  // the edition's page turn is not remembered
  picker.click("Image5");
  EXPECT_EQ(visiblePanels(ui), std::vector<std::string>{"pl_audio1"});
}

// The first move onto btim_7 happens before the recorder exists, so only the repeated moves are
// measured, and they must load nothing.
TEST_F(ProfilePickerTest, HoverSwapsAtMostTwoBitmapsAndNothingForRepeatedMoves) {
  configure("videoconverter", folder);
  picker.open(7);
  picker.mouseMove("btim_7");
  UiRecorder recorder(ui);
  picker.mouseMove("btim_7");
  picker.mouseMove("btim_7");
  EXPECT_EQ(loads(recorder), 0);

  // 7 to 8 (the second page): the backdrop stays where it is and two bitmaps swap.
  picker.click("Image94");
  const Rect backdrop = *ui.find("di")->bounds;
  recorder.clear();
  picker.mouseMove("btim_8");
  EXPECT_EQ(loads(recorder), 2);
  EXPECT_EQ(*ui.find("di")->bounds, backdrop);
  EXPECT_EQ(bitmap("btim_7"), "sub/general/7.bmp");
  EXPECT_EQ(bitmap("btim_8"), "sub/move/8.bmp");
}

// The group button keeps its highlight while the pointer is inside its nested panel. Leaving for
// another first-level button closes the panel and resets the group button.
TEST_F(ProfilePickerTest, NestedPanelsFollowTheirGroupButtons) {
  configure("videoconverter", folder);
  picker.open(1);
  // Onto group 2, into its panel onto 104: 2 stays highlighted and its panel open.
  picker.mouseMove("btim_2");
  picker.mouseMove("btim_104");
  EXPECT_TRUE(ui.find("pl_avi")->visible);
  EXPECT_EQ(bitmap("btim_2"), "sub/move/2.bmp");
  EXPECT_EQ(bitmap("btim_104"), "sub/move/104.bmp");
  // On to button 1: 104 collapses to 2, whose panel closes and whose bitmap returns to normal.
  picker.mouseMove("btim_1");
  EXPECT_FALSE(ui.find("pl_avi")->visible);
  EXPECT_EQ(bitmap("btim_2"), "sub/general/2.bmp");
  EXPECT_EQ(bitmap("btim_1"), "sub/move/1.bmp");

  // From 105 back onto 2: the panel closes, 2 stays highlighted.
  picker.mouseMove("btim_2");
  picker.mouseMove("btim_105");
  picker.mouseMove("btim_2");
  EXPECT_FALSE(ui.find("pl_avi")->visible);
  EXPECT_EQ(bitmap("btim_2"), "sub/move/2.bmp");
  EXPECT_EQ(picker.highlightedProfile, 2);
  // The backdrop picture behaves as button 109 of the first group.
  picker.mouseMove("Image13");
  EXPECT_EQ(picker.highlightedProfile, 109);
  EXPECT_EQ(bitmap("btim_109"), "sub/move/109.bmp");
}

// Image94 clears videoFirstPage. Hovering the video category later then opens pl_video2 instead of
// pl_video1.
TEST_F(ProfilePickerTest, CategoriesOpenTheirPanelAndThePageFlagChoosesTheVideoPage) {
  configure("videoconverter", folder);
  picker.open(27);
  picker.mouseMove("img_gvideo1");
  EXPECT_EQ(visiblePanels(ui), (std::vector<std::string>{"pl_main", "pl_video1"}));
  EXPECT_EQ(bitmap("img_ipod"), "main/general/img_ipod.bmp");
  EXPECT_EQ(bitmap("img_gvideo1"), "main/move/img_video1.bmp");
  picker.click("Image94");
  EXPECT_FALSE(picker.videoFirstPage);
  picker.mouseMove("img_hd");
  picker.mouseMove("img_gvideo1");
  EXPECT_EQ(visiblePanels(ui), (std::vector<std::string>{"pl_main", "pl_video2"}));
}

// Fillers 26 and 90 are handled and close without selecting. 98, 2 and 13 are not handled and
// leave the picker open. The name match is exact: a leading zero, "Btim" and 141 are all rejected,
// while 133 and 140 select.
TEST_F(ProfilePickerTest, ClicksSelectProfilesCloseOnFillersAndIgnoreBlankRows) {
  configure("videoconverter", folder);
  struct Case {
    const char* picture;
    bool handled;
    int select;
    bool closes;
  } cases[] = {
      {"btim_27", true, 27, true},   {"btim_131", true, 131, true}, {"btim_26", true, 0, true},
      {"btim_90", true, 0, true},    {"btim_98", false, 0, false},  {"btim_2", false, 0, false},
      {"btim_13", false, 0, false},  {"btim_027", false, 0, false}, {"btim_133", true, 133, true},
      {"btim_140", true, 140, true}, {"btim_141", false, 0, false}, {"Btim_27", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    picker.open(27);
    const ProfilePicker::Click click = picker.click(c.picture);
    EXPECT_EQ(click.handled, c.handled);
    EXPECT_EQ(click.select, c.select);
    EXPECT_EQ(picker.isOpen(), !c.closes);
    // Closing after each case makes every open start from a closed picker.
    picker.close();
  }
}

// Only a highlighted bitmap is removed, so configure still passes. The error shows up only when
// hovering 30 needs that bitmap, and its text holds the full path.
TEST_F(ProfilePickerTest, AMissingBitmapIsReportedByNameAtTheHoverThatNeedsIt) {
  ASSERT_TRUE(files.remove(folder + "images/sub/move/30.bmp"));
  configure("videoconverter", folder);
  picker.open(27);
  picker.mouseMove("btim_29");
  EXPECT_TRUE(prompter.shown.empty());
  picker.mouseMove("btim_30");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].kind, "error");
  EXPECT_NE(prompter.shown[0].text.find(folder + "images/sub/move/30.bmp"), std::string::npos);
}

namespace {

class PickerInWindowTest : public testing::Test, protected WindowFixture {
 protected:
  // Prompts from showing the form are cleared, so each test sees only the messages its own steps
  // raise.
  std::unique_ptr<Tfm_main> start(const std::string& executable = "videoconverter") {
    auto window = create(executable, Persistence::UserFiles);
    window->FormShow();
    prompter.shown.clear();
    return window;
  }
};

}  // namespace

// The PSP category leads to profile 57. Selecting it sets both the current and the previous
// number, the profile text and the category icon main/7.bmp. Clicking that icon then reopens the
// picker on pl_psp.
TEST_F(PickerInWindowTest, AProfileClickClosesThePickerAndSelectsWithTheCategoryIcon) {
  auto window = start();
  window->Skin1Click("profiles");
  ASSERT_TRUE(window->picker.isOpen());
  window->picker.mouseMove("img_psp");
  EXPECT_TRUE(window->click("btim_57"));
  EXPECT_FALSE(window->picker.isOpen());
  EXPECT_EQ(window->currentProfile.number, 57);
  EXPECT_EQ(window->currentProfile.previousNumber, 57);
  EXPECT_EQ(window->ui.find("profilestext")->text, "PSP AVC Video Format(*.mp4)");
  EXPECT_EQ(window->ui.find("im_mainico")->bitmap, stagedProgramFolder() + "images/main/7.bmp");
  // The small icon opens the picker again, at the new profile.
  EXPECT_TRUE(window->click("im_mainico"));
  EXPECT_TRUE(window->ui.find("pl_psp")->visible);
  EXPECT_TRUE(prompter.shown.empty());
}

// Hovering only highlights. A press outside the picker closes it, and the profile saved and
// restored afterwards is still 17, with cb_size still disabled.
TEST_F(PickerInWindowTest, APressElsewhereAfterHoveringLeavesTheSelectionAsItWas) {
  auto window = start();
  window->selectProfile(17);
  window->Skin1Click("profiles");
  window->picker.mouseMove("img_gvideo1");
  window->picker.mouseMove("btim_3");
  window->picker.mouseMove("btim_114");  // DVD - MPEG2 PS Format(*.vob)
  window->Skin1MouseDown("", MouseButton::Left);
  EXPECT_FALSE(window->picker.isOpen());
  EXPECT_EQ(window->currentProfile.number, 17);
  EXPECT_EQ(window->quality.cb_size.enabled, false);
  ASSERT_TRUE(window->FormCloseQuery());
  EXPECT_EQ(start()->currentProfile.number, 17);

  // The image buttons, the list and the preview panel close it too.
  for (const char* control : {"bt_start", "Bt_Convertstop", "lv", "pl_play"}) {
    window->Skin1Click("profiles");
    window->controlMouseDown(control);
    EXPECT_FALSE(window->picker.isOpen()) << control;
  }
  window->Skin1Click("profiles");
  window->controlMouseDown("cb_size");
  EXPECT_TRUE(window->picker.isOpen());
}

// The page flag and the hovered category, 12 after img_hd, are saved on close. Opening at profile
// 1 shows the first page, but pointing at the video category afterwards follows the saved flag.
TEST_F(PickerInWindowTest, ThePageFlagAndTheHighlightedCategorySurviveARestart) {
  {
    auto window = start();
    window->Skin1Click("profiles");
    window->click("Image94");
    window->picker.mouseMove("img_hd");
    ASSERT_TRUE(window->FormCloseQuery());
  }
  auto window = start();
  EXPECT_EQ(window->picker.highlightedCategory, 12);
  window->Skin1Click("profiles");  // at profile 1: the first page, whatever the flag says
  window->picker.mouseMove("img_audio1");
  window->picker.mouseMove("img_gvideo1");
  EXPECT_TRUE(window->ui.find("pl_video2")->visible);
  EXPECT_FALSE(window->ui.find("pl_video1")->visible);
}

// A running conversion blocks opening and raises text 26 as a warning.
TEST_F(PickerInWindowTest, OpeningDuringAConversionIsRefused) {
  auto window = start();
  window->batch.converting = true;
  window->Skin1Click("profiles");
  EXPECT_FALSE(window->picker.isOpen());
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].kind, "warning");
  EXPECT_EQ(prompter.shown[0].text, window->texts().text(26));
}

// Each edition starts on its own profile, and format-converter shows no panel at all.
TEST_F(PickerInWindowTest, EditionsStartOnTheirOwnProfileAndOpenTheirOwnPanel) {
  struct Case {
    const char* executable;
    int profile;
    std::vector<std::string> visible;
  } cases[] = {
      {"ipod-converter", 27, {"pl_ipod"}},
      {"avi-ipod-converter", 102, {"pl_ipod"}},
      {"format-converter", 6, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.executable);
    auto window = start(c.executable);
    EXPECT_EQ(window->currentProfile.number, c.profile);
    window->Skin1Click("profiles");
    EXPECT_EQ(visiblePanels(window->ui), c.visible);
  }
}

// After the restart, highlightedProfile is 30 while its picture shows the normal bitmap. The first
// hover reloads 30 and highlights 31, 2 loads.
TEST_F(PickerInWindowTest, TheFirstHoverAfterStartResetsTheSavedProfilesButton) {
  {
    auto window = start();
    window->selectProfile(30);
    ASSERT_TRUE(window->FormCloseQuery());
  }
  auto window = start();
  EXPECT_EQ(window->picker.highlightedProfile, 30);
  const std::string images = stagedProgramFolder() + "images/";
  EXPECT_EQ(window->ui.find("btim_30")->bitmap, images + "sub/general/30.bmp");
  window->Skin1Click("profiles");
  UiRecorder recorder(window->ui);
  window->picker.mouseMove("btim_31");
  EXPECT_EQ(loads(recorder), 2);
  EXPECT_EQ(window->ui.find("btim_30")->bitmap, images + "sub/general/30.bmp");
  EXPECT_EQ(window->ui.find("btim_31")->bitmap, images + "sub/move/31.bmp");
}

// Reaches every Profile row by mouse alone: open the picker, point at the category, turn pages,
// point at the group button, click.
TEST_F(PickerInWindowTest, EveryProfileWithAButtonCanBeChosenWithTheMouseAlone) {
  auto window = start();
  int chosen = 0;
  for (const PickerPanel& panel : pickerPanels()) {
    for (const PickerRow& row : panel.rows) {
      if (row.role != RowRole::Profile) continue;
      SCOPED_TRACE(row.number);
      // The way a person goes: open the picker, point at the category, turn to the page or
      // point at the group button, then click the row.
      window->Skin1Click("profiles");
      window->picker.mouseMove(pickerCategories()[size_t(panel.category - 1)].picture);
      const bool secondPage = panel.name == "pl_video2" || panel.name == "pl_audio2";
      const bool firstPage = panel.name == "pl_video1" || panel.name == "pl_audio1";
      // A visible page whose link leads to the wanted page is turned by clicking that link. Only
      // the paged video and audio panels are turned this way.
      for (const PickerPanel& page : pickerPanels()) {
        const bool turnsTowards = page.link.target == panel.name;
        if (turnsTowards && (secondPage || firstPage) &&
            window->ui.find(std::string(page.name))->visible) {
          window->click(page.link.name);
        }
      }
      if (panel.nested) {
        // Nested panels open beside the first video page, so Image93 turns back to it before the
        // group button is hovered.
        if (window->ui.find("pl_video2")->visible) window->click("Image93");
        const int group = groupOfNested(row.number);
        window->picker.mouseMove("btim_" + std::to_string(group));
      }
      ASSERT_TRUE(window->ui.find(std::string(panel.name))->visible);
      ASSERT_TRUE(window->click("btim_" + std::to_string(row.number)));
      EXPECT_EQ(window->currentProfile.number, row.number);
      EXPECT_FALSE(window->picker.isOpen());
      ++chosen;
    }
  }
  // 128 profiles less the six without a button.
  EXPECT_EQ(chosen, 122);
  EXPECT_TRUE(prompter.shown.empty());
}
