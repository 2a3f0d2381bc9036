/*
 * Tests that applyLayout places and dresses the main window's controls from a layout file written
 * into a temporary program folder, and that LayoutFile answers the keys other parts read; one test
 * covers WindowDrag. The LayoutTest fixture creates every image button bitmap and a hidden "hint"
 * element, then each test writes the layout text, applies or opens it, and checks the resulting
 * UiModel and the boxes FakePrompter recorded. A LayoutFile reads the file when it is built, so a
 * test must write the text before it builds one. Missing, garbled, cut-off and out-of-range files
 * are checked to keep the designed places and to raise at most one warning.
 */
#include "shell/layout_file.h"

#include <gtest/gtest.h>

#include "tests/support/ui_recorder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "conversion/progress_scale.h"
#include "model/window_drag.h"
#include "shell/designed_layout.h"
#include "tests/support/fake_seams.h"
#include "tests/support/test_env.h"

namespace {

// The sixteen image buttons, each with a normal, a mouse-over and a disabled bitmap.
constexpr const char* kImageButtons[] = {"bt_dvdopen", "bt_ifo",      "bt_remove",      "bt_clear",
                                         "bt_chapte",  "bt_set",      "bt_back",        "bt_play",
                                         "bt_next",    "bt_playstop", "bt_cut",         "bt_images",
                                         "bt_start",   "bt_pause",    "Bt_Convertstop", "bt_web"};

// The nineteen profile panels, all placed at the corner given by the file's plleft and pltop.
constexpr const char* kProfilePanels[] = {
    "pl_video1", "pl_video2", "pl_audio1",  "pl_audio2",    "pl_ipod",   "pl_iphone", "pl_psp",
    "pl_phone",  "pl_pmp",    "pl_appletv", "pl_animation", "pl_gphone", "pl_win",    "pl_xbox",
    "pl_hd",     "pl_avi",    "pl_mpeg",    "pl_mp4",       "pl_mkv"};

// Creates the parent folders first, because writing to a path whose folder is missing fails.
void touch(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << "BM";
}

class LayoutTest : public testing::Test {
 protected:
  // Creating all three bitmaps of every button means a test only removes the ones it wants
  // missing. The hint starts hidden, so tests can see whether applying the layout shows it.
  LayoutTest() {
    for (const char* button : kImageButtons) {
      for (const char* suffix : {".bmp", "on.bmp", "D.bmp"})
        touch(folder.path() / "images" / (std::string(button) + suffix));
    }
    addWith(ui, "hint", [&](UiElement& e) { e.visible = false; });
  }

  // Replaces the whole file each time; a LayoutFile already built keeps what it read before.
  void writeLayout(const std::string& text) {
    std::ofstream(folder.file(kLayoutFileName), std::ios::binary) << text;
  }
  // Builds a new LayoutFile on each call, so the text last written is the one applied.
  AppliedLayout apply() { return applyLayout(LayoutFile(paths), paths, ui, prompter); }
  // Dereferences the result of find, so the control must exist; a control without bounds reads as
  // an empty Rect.
  Rect bounds(const std::string& name) const { return ui.find(name)->bounds.value_or(Rect{}); }

  TempFolder folder;
  // The program name chooses the title image, images/main/videoconverter.bmp.
  ProgramPaths paths = programPathsFor(folder.path().string(), "videoconverter");
  UiModel ui;
  FakePrompter prompter;
};

// A missing section keeps the button where the window was designed to show it (not at 6, 6
// with a size of 6 x 6, where it could not be used).
TEST_F(LayoutTest, ImageButtonsWithoutSectionKeepTheirDesignedPlace) {
  // Only bt_play has a section, so the other fifteen buttons lack all five keys and fall back to
  // their designed values.
  writeLayout("[bt_play]\nLeft=100\nTop=200\nWidth=30\nHeight=40\nVisible=0\n");
  const AppliedLayout applied = apply();
  EXPECT_TRUE(applied.applied);
  // Exactly one box, the warning, because every bitmap exists.
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].kind, "warning");
  EXPECT_NE(prompter.shown[0].text.find("[bt_dvdopen] Left, Top, Width, Height, Visible"),
            std::string::npos);

  // Designed places of buttons without a section, next to bt_play, which takes the file's
  // rectangle and its Visible=0.
  struct Case {
    const char* button;
    Rect bounds;
    bool visible;
  } cases[] = {
      {"bt_set", {740, 360, 32, 32}, false},  // hidden unless the file shows it
      {"bt_back", {624, 312, 40, 32}, false}, {"bt_start", {580, 46, 112, 56}, true},
      {"bt_web", {780, 360, 32, 32}, true},   {"bt_play", {100, 200, 30, 40}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const UiElement& button = *ui.find(c.button);
    EXPECT_EQ(button.bounds, c.bounds);
    EXPECT_EQ(button.visible, c.visible);
    // Each bitmap is the program folder plus "images/" plus the button name, with ".bmp", "on.bmp"
    // and "D.bmp" for the normal, mouse-over and disabled pictures.
    const std::string stem = paths.folder + "images/" + c.button;
    EXPECT_EQ(button.bitmap, stem + ".bmp");
    EXPECT_EQ(button.bitmapDown, stem + "on.bmp");
    EXPECT_EQ(button.bitmapDisabled, stem + "D.bmp");
  }
}

TEST_F(LayoutTest, ControlsTakeTheirKeysWithoutRegardToCase) {
  // cb_size starts with a height of 22 and ends with the designed 24, while pl_video1 keeps the
  // 310 x 358 it holds. pl_mkv is absent, so it is added with a size of 0 x 0.
  addWith(ui, "cb_size", [&](UiElement& e) { e.bounds = Rect{1, 2, 3, 22}; });
  addWith(ui, "pl_video1", [&](UiElement& e) { e.bounds = Rect{0, 0, 310, 358}; });
  // Section and key names are written in mixed case ("CB_SIZE", "left"). The panels' corner comes
  // from plleft in [pl_main] and from pltop in its own [pltop] section.
  writeLayout(
      "[lv]\nleft=11\nTop=20\nHeight=300\nWidth=400\n"
      "[CB_SIZE]\nLeft=50\nTop=60\nWidth=70\nHeight=99\n"
      "[ed_output]\nLeft=5\nTop=7\nWidth=200\nVisible=0\n"
      "[pl_play]\nLeft=1\nTop=2\nWidth=320\nHeight=240\n"
      "[pl_main]\nLeft=90\nTop=91\nplleft=206\n"
      "[pltop]\npltop=81\n"
      "[Leftmoveint]\nLeftmoveint=155\n");
  const AppliedLayout applied = apply();

  struct Case {
    const char* control;
    Rect bounds;
  } cases[] = {
      {"lv", {11, 20, 400, 300}},           // "Height" is the file's "height"
      {"cb_size", {50, 60, 70, 24}},        // a combo box keeps its designed height
      {"cb_channel", {648, 408, 164, 24}},  // not in the file: added where it was designed
      {"ed_output", {5, 7, 200, 24}},       // no height in the file: the designed one
      {"pl_play", {1, 2, 320, 240}},
      {"pl_main", {90, 91, 153, 383}},  // fourteen categories and the footer
      {"Panel1", {396, 50, 48, 48}},
      {"pl_video1", {206, 81, 310, 358}},  // panels keep their designed size
      {"pl_mkv", {206, 81, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    EXPECT_EQ(bounds(c.control), c.bounds);
  }
  EXPECT_FALSE(ui.find("ed_output")->visible);
  EXPECT_EQ(applied.leftMoveInt, 155);
  EXPECT_EQ(applied.firstColumnCaption, "Title");
  EXPECT_TRUE(applied.jobListCheckBoxes);
}

// Here pltop sits inside [pl_main], where it is not read, so every panel takes left 206 but keeps
// the designed top 108.
TEST_F(LayoutTest, PanelTopIsItsOwnSection) {
  writeLayout("[pl_main]\nplleft=206\npltop=81\n");
  apply();
  for (const char* panel : kProfilePanels) {
    SCOPED_TRACE(panel);
    EXPECT_EQ(bounds(panel).left, 206);
    EXPECT_EQ(bounds(panel).top, 108) << "the designed top";
  }
}

TEST_F(LayoutTest, HintIsShownAndRedrawn) {
  // Any existing file counts as applied, even one that sets a single key.
  writeLayout("[bt_start]\nLeft=1\n");
  UiRecorder recorder(ui);
  apply();
  EXPECT_TRUE(ui.find("hint")->visible);
  // The recorder counts one change to the hint, so it is updated exactly once.
  EXPECT_EQ(recorder.changes("hint"), 1);

  UiModel noHint;
  // A model without a hint element is not given one.
  applyLayout(LayoutFile(paths), paths, noHint, prompter);
  EXPECT_FALSE(noHint.has("hint"));
}

// With no file, the window stays as it was: bt_start keeps its held bounds and empty bitmap,
// absent controls are not added, and the hint stays hidden.
TEST_F(LayoutTest, MissingFileKeepsTheDesignAndGivesDefaults) {
  addWith(ui, "bt_start", [&](UiElement& e) { e.bounds = Rect{400, 500, 60, 30}; });
  const AppliedLayout applied = apply();
  EXPECT_FALSE(applied.applied);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].kind, "information");
  EXPECT_EQ(prompter.shown[0].text, kLayoutMissingMessage);
  EXPECT_EQ(bounds("bt_start"), (Rect{400, 500, 60, 30}));
  EXPECT_TRUE(ui.find("bt_start")->bitmap.empty());
  EXPECT_FALSE(ui.has("bt_set"));
  EXPECT_FALSE(ui.find("hint")->visible);

  // A LayoutFile of a missing file gives each default: popup 6, 64, full scale 263 and distance 6.
  const LayoutFile layout(paths);
  EXPECT_EQ(layout.popupOffset("help"), (PopupOffset{6, 64}));
  EXPECT_EQ(layout.integer(kConvertFillKey), 263);
  EXPECT_EQ(layout.integer(kLeftMoveIntKey), 6);
}

TEST_F(LayoutTest, KeysReadByOtherParts) {
  // Sections match without regard to case ("Help", "PLAY"). A section that is present but lacks a
  // key still gives that key's default, so help has left 120 and top 64.
  writeLayout("[Help]\nleft=120\n[file]\ntop=30\nleft=40\n[convert]\npos=300\n[PLAY]\npos=100\n");
  const LayoutFile layout(paths);
  struct PopupCase {
    const char* section;
    PopupOffset offset;
  } popups[] = {{"help", {120, 64}}, {"file", {40, 30}}, {"Tools", {6, 64}}, {"actions", {6, 64}}};
  for (const PopupCase& c : popups) {
    SCOPED_TRACE(c.section);
    EXPECT_EQ(layout.popupOffset(c.section), c.offset);
  }
  EXPECT_EQ(layout.integer(kConvertFillKey), 300);
  EXPECT_EQ(layout.integer(kPlayFillKey), 100);
  EXPECT_EQ(layout.integer(kCutPlayFillKey), 263);
}

// Catches hand-edited numbers that reach the window unchecked: the panels' corner plus the
// nested panels' distance once overflowed an int, and a control far off the window is lost.
TEST_F(LayoutTest, NumbersFarOffTheScreenAreHeldToItsReach) {
  // Values at the int limits: the corner plus the distance must not overflow, and bt_play must not
  // end up far off the window.
  writeLayout(
      "[pl_main]\nplleft=2147483647\n[Leftmoveint]\nLeftmoveint=2147483647\n"
      "[bt_play]\nLeft=-2147483648\nWidth=99999\nHeight=10000\n[help]\ntop=-10001\n");
  const AppliedLayout applied = apply();
  // The distance is held to kMostPixels and is not replaced by its default.
  EXPECT_EQ(applied.leftMoveInt, kMostPixels);
  EXPECT_EQ(bounds("pl_video1").left, 161) << "the designed corner";
  // A left of INT_MIN with oversized width and height drops the whole rectangle back to the
  // designed one, not only the bad keys.
  EXPECT_EQ(bounds("bt_play"), (Rect{536, 312, 40, 32})) << "the designed place";
  // Popup offsets are held to the reach and not replaced, so top -10001 becomes -kMostPixels
  // rather than 64.
  EXPECT_EQ(LayoutFile(paths).popupOffset("help"), (PopupOffset{6, -kMostPixels}));
}

TEST_F(LayoutTest, FillsAtTheDefaultFullScale) {
  // The file exists but has no [convert] section, so the full scale is the default 263.
  writeLayout("[other]\nx=1\n");
  const int fullScale = LayoutFile(paths).integer(kConvertFillKey);
  struct Case {
    int progress;
    int64_t width;
  } cases[] = {{12000, 263}, {10000, 263}, {5000, 132}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    EXPECT_EQ(fillWidth(c.progress, fullScale), c.width);
  }
}

TEST_F(LayoutTest, MissingBitmapsAreReportedTogetherAndTheRestIsApplied) {
  // Removes one disabled bitmap and one normal bitmap.
  std::filesystem::remove(folder.path() / "images" / "bt_startD.bmp");
  std::filesystem::remove(folder.path() / "images" / "bt_web.bmp");
  addWith(ui, "bt_web", [&](UiElement& e) { e.bitmap = "designed.bmp"; });
  writeLayout("[lv]\nLeft=77\n");
  apply();

  // One warning for the keys the file lacks, one error for the bitmaps.
  ASSERT_EQ(prompter.shown.size(), 2u);
  // The warning comes first, then the error.
  EXPECT_EQ(prompter.shown[0].kind, "warning");
  EXPECT_EQ(prompter.shown[1].kind, "error");
  EXPECT_NE(prompter.shown[1].text.find(paths.folder + "images/bt_startD.bmp"), std::string::npos);
  EXPECT_NE(prompter.shown[1].text.find(paths.folder + "images/bt_web.bmp"), std::string::npos);
  // "bt_startD.bmp" does not contain "bt_start.bmp", so this checks that an existing bitmap is not
  // named.
  EXPECT_EQ(prompter.shown[1].text.find("bt_start.bmp"), std::string::npos);
  // A button whose bitmap is missing keeps the bitmap it held, while its other bitmaps are still
  // set.
  EXPECT_EQ(ui.find("bt_web")->bitmap, "designed.bmp");
  EXPECT_EQ(ui.find("bt_start")->bitmap, paths.folder + "images/bt_start.bmp");
  EXPECT_EQ(bounds("lv").left, 77);
}

TEST_F(LayoutTest, TitleImageNamedAfterTheProgram) {
  writeLayout("[Title]\nLeft=300\n");
  addWith(ui, "pl_appname", [&](UiElement& e) { e.bounds = Rect{0, 0, 100, 40}; });

  apply();
  // Without the title image, the title panel is hidden and img_name is not added.
  EXPECT_FALSE(ui.find("pl_appname")->visible);
  EXPECT_FALSE(ui.has("img_name"));

  const std::string image = paths.folder + "images/main/videoconverter.bmp";
  touch(image);
  // Shows the panel again so the second apply has to show it itself.
  ui.update("pl_appname", [](UiElement& element) { element.visible = true; });
  apply();
  EXPECT_TRUE(ui.find("pl_appname")->visible);
  // Only Left comes from the file; top, width and height are the designed ones. The image fills
  // the panel from 0, 0.
  EXPECT_EQ(bounds("pl_appname"), (Rect{300, 5, 200, 30}));  // designed top, width and height
  EXPECT_EQ(ui.find("img_name")->bitmap, image);
  EXPECT_EQ(bounds("img_name"), (Rect{0, 0, 200, 30}));
}

// Catches a damaged layout file taking Convert, the list and the boxes off the window without a
// word: every control stays on the window, and one warning names the file and each key whose
// value was not used.
TEST_F(LayoutTest, ADamagedFileKeepsEveryControlOnTheWindowAndNamesTheReplacedKeys) {
  // Starts from the Skin.ini staged with the program. Asserting that it is not empty keeps a
  // missing staged file from passing as an empty layout.
  std::ifstream shippedFile(stagedProgramFolder() + kLayoutFileName, std::ios::binary);
  const std::string shipped{std::istreambuf_iterator<char>(shippedFile),
                            std::istreambuf_iterator<char>()};
  ASSERT_FALSE(shipped.empty());
  std::string farOff = shipped;
  // 19 is the length of "[bt_start]\nLeft=580", so only that value changes, to one far past the
  // window's width.
  farOff.replace(farOff.find("[bt_start]\nLeft=580"), 19, "[bt_start]\nLeft=99999");
  std::string notNumbers = shipped;
  // Both replaced texts are 10 characters long. "plleft=-40" is a number, but it would put the
  // panels off the window.
  notNumbers.replace(notNumbers.find("height=286"), 10, "height=big");
  notNumbers.replace(notNumbers.find("plleft=161"), 10, "plleft=-40");

  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> named;  ///< what the one warning names; none: no warning
  } cases[] = {
      {"shipped", shipped, {}},
      {"garbage",
       std::string("\x7f"
                   "ELF\x02\x01\x00\xff[[=\n\xfe",
                   14),
       {"[bt_dvdopen] Left, Top, Width, Height, Visible", "more sections"}},
      {"truncated",
       shipped.substr(0, shipped.find("[cb_channel]") + 20),
       {"[cb_channel] Top, Width", "[cb_audio] Left, Top, Width", "more sections"}},
      {"far off", farOff, {":\n[bt_start] Left, Top, Width, Height"}},
      {"not numbers", notNumbers, {":\n[lv] Height\n[pl_main] plleft\n[pltop] pltop"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeLayout(c.text);
    UiModel window;
    FakePrompter boxes;
    applyLayout(LayoutFile(paths), paths, window, boxes);
    for (const DesignedControl& control : designedControls()) {
      SCOPED_TRACE(control.name);
      const UiElement* placed = window.find(std::string(control.name));
      // A control with no bounds is skipped, as the title is when it has no image.
      if (placed == nullptr || !placed->bounds) continue;  // the title, without its image
      const Rect shown = *placed->bounds;
      // Each placed control must have a positive size and lie inside 820 x 562.
      EXPECT_TRUE(shown.left >= 0 && shown.top >= 0 && shown.width > 0 && shown.height > 0 &&
                  shown.left + shown.width <= 820 && shown.top + shown.height <= 562);
    }
    for (const char* control : {"bt_start", "lv", "cb_size", "cb_channel", "ed_output"}) {
      EXPECT_TRUE(window.find(control)->visible) << control;
    }
    if (c.named.empty()) {
      // gtest evaluates the streamed message only when the check fails, so shown[0] is read only
      // when a box exists.
      EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text;
      continue;
    }
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, "warning");
    // rfind with position 0 returns 0 only when the text starts with the file's path followed by
    // ":".
    EXPECT_EQ(boxes.shown[0].text.rfind(folder.file(kLayoutFileName) + ":", 0), 0u);
    for (const std::string& named : c.named) {
      EXPECT_NE(boxes.shown[0].text.find(named), std::string::npos)
          << named << " in " << boxes.shown[0].text;
    }
  }
}

TEST(WindowDragTest, MovesTheWindowByTheDistanceFromThePressPoint) {
  struct Step {
    const char* name;
    // A press with the right button does not start a drag. A move with the left button at 15, 12
    // after a press at 10, 20 moves the window from 100, 200 by (5, -8) to 105, 192. A move
    // without the button gives nothing.
    enum { Down, Move, Up } action;
    bool left;
    Point at;
    std::optional<Point> moved;
  } steps[] = {
      {"move before any press", Step::Move, true, {50, 50}, std::nullopt},
      {"right button does not start", Step::Down, false, {10, 10}, std::nullopt},
      {"still nothing", Step::Move, true, {50, 50}, std::nullopt},
      {"left press", Step::Down, true, {10, 20}, std::nullopt},
      {"move right and up", Step::Move, true, {15, 12}, Point{105, 192}},
      {"button no longer held", Step::Move, false, {30, 30}, std::nullopt},
      {"release", Step::Up, true, {0, 0}, std::nullopt},
      {"after release", Step::Move, true, {30, 30}, std::nullopt},
  };
  WindowDrag drag;
  const Point window{100, 200};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    switch (step.action) {
      case Step::Down:
        drag.mouseDown(step.left, step.at);
        break;
      case Step::Up:
        drag.mouseUp();
        break;
      case Step::Move:
        EXPECT_EQ(drag.mouseMove(step.left, step.at, window), step.moved);
        break;
    }
  }
}

}  // namespace

// Catches a layout file read again on every key: a file edited while the program runs would
// then give the window a mix of old and new places.
TEST_F(LayoutTest, TheFileIsReadOnceWhenOpened) {
  // Changing the file and then removing it after the LayoutFile is built leaves its values and
  // isOpen unchanged; only a new LayoutFile sees the file missing.
  writeLayout("[convert]\npos=300\n[help]\nleft=12\n");
  const LayoutFile layout(paths);
  writeLayout("[convert]\npos=100\n[help]\nleft=99\n");
  EXPECT_EQ(layout.integer(kConvertFillKey), 300);
  EXPECT_EQ(layout.popupOffset("help"), (PopupOffset{12, 64}));
  std::filesystem::remove(folder.file(kLayoutFileName));
  EXPECT_TRUE(layout.isOpen());
  EXPECT_EQ(layout.integer(kConvertFillKey), 300);
  EXPECT_FALSE(LayoutFile(paths).isOpen());
}
