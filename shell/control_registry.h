#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "model/palette.h"
#include "model/ui_model.h"
#include "profiles/picker_panels.h"
#include "shell/button_look.h"

// The ordinary controls of the main window, one row each. The command table, the key table,
// the control states, the designed layout, the layout file, the pop-up menus, the hover hints,
// the view's image buttons and the tool that paints their bitmaps read these rows rather than
// list the controls again. The file is plain data without a toolkit, so the bitmap painter
// includes it without linking the window's core.

enum class ControlKind { MenuEntry, ImageButton, ComboBox, Edit, Panel, List, Image };

/// What using a control does: each names one command of the window (the command table binds
/// the handler). `None` for a control without a command.
enum class Action {
  None,
  AddFiles,
  AddFolder,
  Remove,
  Clear,
  Rename,
  SelectAll,
  UnselectAll,
  RunBackground,
  Convert,
  Pause,
  Stop,
  OpenPicker,
  Play,
  StopPlay,
  Back,
  Next,
  SaveImage,
  Trim,
  Exit,
  Nothing,
  Properties,
  Settings,
  Help,
  Feedback,
  About,
  Web,
};

/// The situations the control-state refresh tells apart, as bits of a set. The list's three
/// come first; a preview, an intake and a running batch then override them.
using Situations = unsigned;
inline constexpr Situations kInEmptyList = 1U << 0;
inline constexpr Situations kInNoSelection = 1U << 1;
inline constexpr Situations kInSelection = 1U << 2;
inline constexpr Situations kInPreview = 1U << 3;
inline constexpr Situations kInConversion = 1U << 4;
inline constexpr Situations kInAdding = 1U << 5;  ///< an intake of sources runs
inline constexpr Situations kInList = kInNoSelection | kInSelection;
inline constexpr Situations kInAnyList = kInEmptyList | kInList;

/// The pop-up menu an entry belongs to.
enum class Menu { None, File, Edit, Actions, Tools, Help, Dvd };

/// Keys that mean something to the main window or its rename box.
enum class Key { Enter, Escape, Delete, F2, Open, Other };

/// Which keys of its section of the layout file place a control.
enum class Placement {
  None,              ///< the layout file does not place it
  Corner,            ///< "Left" and "Top"
  CornerAndWidth,    ///< "Left", "Top" and "Width"
  Bounds,            ///< "Left", "Top", "Width" and "Height"
  BoundsAndVisible,  ///< the bounds and "Visible"
  Button,            ///< the bounds, "Visible" and the three bitmaps named after the section
};

/// The tool-tip of a control: the language table's hover text `text` where the file has one,
/// otherwise the short `caption`. Buttons drawn with an icon only say this way what they do.
struct ControlHint {
  int text = 0;  ///< a text number of the language table, 0 for none
  std::string_view caption;
};

/// One control of the main window.
struct ControlRow {
  std::string_view name;
  ControlKind kind = ControlKind::MenuEntry;
  Action action = Action::None;
  /// The situations it is enabled in; nothing for a control the refresh leaves alone.
  std::optional<Situations> enabledIn;
  /// Where it sits before the layout file moves it, and whether it shows there.
  std::optional<Rect> designed;
  bool designedVisible = true;
  Placement placement = Placement::None;
  ButtonFace face;  ///< image buttons only
  ControlHint hint;
  /// Menu entries: the pop-up menu that lists it, its caption, and whether a separator
  /// comes before it.
  Menu menu = Menu::None;
  std::string_view caption;
  bool separatorBefore = false;
  /// The key that reaches its command, and the control that must have the focus for that
  /// (empty: wherever the focus is).
  Key key = Key::Other;
  std::string_view keyFocus;
  /// The situations the key works in, while the control is enabled: all unless narrowed.
  Situations keySituations = ~Situations{0};
};

namespace control_rows {

/// An entry of pop-up menu `menu` (Menu::None: of the menu bar the skin replaces).
constexpr ControlRow menuEntry(Menu menu, std::string_view name, std::string_view caption,
                               Action action, std::optional<Situations> enabledIn = std::nullopt) {
  ControlRow row;
  row.name = name;
  row.action = action;
  row.enabledIn = enabledIn;
  row.menu = menu;
  row.caption = caption;
  return row;
}

/// `row` with a separator before it in its menu.
constexpr ControlRow afterSeparator(ControlRow row) {
  row.separatorBefore = true;
  return row;
}

/// `row` reached by `key` too, while `focus` (when not empty) has the focus and the window is
/// in one of `situations`.
constexpr ControlRow withKey(ControlRow row, Key key, std::string_view focus = {},
                             Situations situations = ~Situations{0}) {
  row.key = key;
  row.keyFocus = focus;
  row.keySituations = situations;
  return row;
}

/// A control without a designed place, command or state of its own.
constexpr ControlRow unplaced(std::string_view name, ControlKind kind) {
  ControlRow row;
  row.name = name;
  row.kind = kind;
  return row;
}

constexpr ControlRow placed(std::string_view name, ControlKind kind, Rect designed,
                            Placement placement, bool visible = true) {
  ControlRow row = unplaced(name, kind);
  row.designed = designed;
  row.designedVisible = visible;
  row.placement = placement;
  return row;
}

constexpr ControlRow imageButton(std::string_view name, Action action, Rect designed,
                                 std::optional<Situations> enabledIn, ButtonFace face,
                                 ControlHint hint = {}, bool visible = true) {
  ControlRow row = placed(name, ControlKind::ImageButton, designed, Placement::Button, visible);
  row.action = action;
  row.enabledIn = enabledIn;
  row.face = face;
  row.hint = hint;
  return row;
}

/// A picture the layout file does not place.
constexpr ControlRow picture(std::string_view name, Rect designed, Action action = Action::None) {
  ControlRow row = placed(name, ControlKind::Image, designed, Placement::None);
  row.action = action;
  return row;
}

/// The language table's texts that explain the preview's skin elements of the same purpose.
inline constexpr int kPlayText = 10;
inline constexpr int kStopPlayText = 12;
inline constexpr int kTrimText = 16;

}  // namespace control_rows

/// The controls that the window's core and its view reach by name. Each name is written here
/// only; the rows below and every other place use these.
inline constexpr std::string_view kJobList = "lv";
inline constexpr std::string_view kRenameBox = "edt_tit";
inline constexpr std::string_view kOutputFolderBox = "ed_output";
inline constexpr std::string_view kPreviewPanel = "pl_play";
inline constexpr std::string_view kPickerColumn = "pl_main";
inline constexpr std::string_view kIconPanel = "Panel1";
inline constexpr std::string_view kProgramIcon = "im_mainico";
inline constexpr std::string_view kTitlePanel = "pl_appname";
inline constexpr std::string_view kTitleImage = "img_name";
inline constexpr std::string_view kAudioTrackBox = "cb_audio";
inline constexpr std::string_view kSubtitleBox = "cb_subtitle";
inline constexpr std::string_view kFrameSizeBox = "cb_size";
inline constexpr std::string_view kVideoQualityBox = "cb_videobitrate";
inline constexpr std::string_view kAudioQualityBox = "cb_audiobitrate";
inline constexpr std::string_view kChannelsBox = "cb_channel";

/// Every control, in the order the refresh sets their states and the layout file places them:
/// the menu entries as the pop-up menus list them, the image buttons, the boxes and panels.
inline constexpr auto kControlRegistry = [] {
  using namespace control_rows;
  using enum Action;
  using enum ControlKind;
  return std::array{
      // The file menu.
      withKey(menuEntry(Menu::File, "AddFiles2", "Add File(s)...", AddFiles, kInAnyList),
              Key::Open),
      menuEntry(Menu::File, "AddFolder2", "Add Folder", AddFolder, kInAnyList),
      menuEntry(Menu::File, "Properties1", "Properties", Properties, kInSelection),
      menuEntry(Menu::File, "RunBackground1", "Run Background", RunBackground),
      afterSeparator(menuEntry(Menu::File, "Exit1", "Exit", Exit)),
      // The edit menu, also the job list's context menu. Delete edits the list only; a key
      // pressed in a quality box or the output folder must not remove jobs.
      withKey(menuEntry(Menu::Edit, "Remove1", "Remove", Remove, kInSelection), Key::Delete,
              kJobList),
      menuEntry(Menu::Edit, "Clear2", "Clear", Clear, kInList),
      withKey(menuEntry(Menu::Edit, "Rename1", "Rename", Rename, kInSelection), Key::F2),
      afterSeparator(menuEntry(Menu::Edit, "SelectAll1", "Select All", SelectAll, kInList)),
      menuEntry(Menu::Edit, "UnselectAll1", "Unselect All", UnselectAll, kInList),
      menuEntry(Menu::Actions, "Convert2", "Convert", Convert, kInList),
      menuEntry(Menu::Actions, "Pause1", "Pause", Pause, kInConversion),
      menuEntry(Menu::Actions, "Stop2", "Stop", Stop, kInConversion | kInAdding),
      menuEntry(Menu::Tools, "Settings1", "Settings", Settings),
      menuEntry(Menu::Help, "Help1", "Help", Help),
      menuEntry(Menu::Help, "FeedbackandSupport1", "Feedback and Support", Feedback),
      // The window captions it "About " + the program base name.
      menuEntry(Menu::Help, "AboutOrvoVideoConverter1", "About", About),
      menuEntry(Menu::Dvd, "AddDVD1", "Add DVD", Nothing),
      menuEntry(Menu::Dvd, "AddIFO1", "Add IFO", Nothing),
      afterSeparator(menuEntry(Menu::Dvd, "SelectAll2", "Select All", SelectAll)),
      menuEntry(Menu::Dvd, "UnselectAll2", "Unselect ALL", UnselectAll),
      menuEntry(Menu::Dvd, "Convert1", "Convert", Convert),
      menuEntry(Menu::Dvd, "Stop1", "Stop", Stop),
      afterSeparator(menuEntry(Menu::Dvd, "Exit2", "Exit", Exit)),
      // Entries of the menu bar the skin replaces.
      menuEntry(Menu::None, "AddFiles1", "", AddFiles),
      menuEntry(Menu::None, "AddFolder1", "", AddFolder),
      menuEntry(Menu::None, "Rmove1", "", Remove),  // kept as spelled: see GLOSSARY.md
      menuEntry(Menu::None, "Clear1", "", Clear),
      menuEntry(Menu::None, "MenuItem16", "", Exit),
      // The image buttons. bt_dvdopen, bt_ifo, bt_chapte and Bt_Convertstop are kept as spelled:
      // see GLOSSARY.md.
      imageButton("bt_dvdopen", AddFiles, {8, 46, 72, 56}, kInAnyList, {"Add Files", Glyph::Plus}),
      imageButton("bt_ifo", AddFolder, {84, 46, 72, 56}, kInAnyList,
                  {"Add Folder", Glyph::FolderPlus}),
      imageButton("bt_remove", Remove, {160, 46, 72, 56}, kInSelection, {"Remove", Glyph::Minus}),
      imageButton("bt_clear", Clear, {236, 46, 72, 56}, kInList, {"Clear", Glyph::Clear}),
      imageButton("bt_chapte", Properties, {312, 46, 72, 56}, kInList, {"Properties", Glyph::Info},
                  {0, "Properties"}),
      imageButton("bt_set", Settings, {740, 360, 32, 32}, kInList, {"", Glyph::Gear},
                  {0, "Settings"}, false),
      imageButton("bt_back", Back, {624, 312, 40, 32}, kInPreview, {"", Glyph::Back},
                  {0, "Previous"}, false),
      imageButton("bt_play", Play, {536, 312, 40, 32}, kInSelection, {"", Glyph::Play},
                  {kPlayText, "Play"}),
      imageButton("bt_next", Next, {624, 312, 40, 32}, kInPreview, {"", Glyph::Next}, {0, "Next"}),
      imageButton("bt_playstop", StopPlay, {580, 312, 40, 32}, kInPreview, {"", Glyph::Stop},
                  {kStopPlayText, "Stop"}),
      imageButton("bt_cut", Trim, {668, 312, 40, 32}, kInSelection, {"", Glyph::Scissors},
                  {kTrimText, "Trim"}),
      imageButton("bt_images", SaveImage, {712, 312, 40, 32}, kInPreview, {"", Glyph::Camera},
                  {0, "Save Image"}),
      imageButton("bt_start", Convert, {580, 46, 112, 56}, kInList,
                  {"Convert", Glyph::Play, kOnAccent, true}),
      imageButton("bt_pause", Pause, {696, 46, 56, 56}, kInConversion,
                  {"Pause", Glyph::Pause, kAmber}),
      // Escape cancels an intake only: a batch is never stopped by a stray key.
      withKey(imageButton("Bt_Convertstop", Stop, {756, 46, 56, 56}, kInConversion | kInAdding,
                          {"Stop", Glyph::Stop, kRed}),
              Key::Escape, {}, kInAdding),
      imageButton("bt_web", Web, {780, 360, 32, 32}, std::nullopt, {"", Glyph::Globe},
                  {0, "Website"}),
      // No part of the program fills the audio-track and subtitle lists; they stay out of sight.
      placed(kAudioTrackBox, ComboBox, {8, 8, 6, 24}, Placement::CornerAndWidth, false),
      placed(kSubtitleBox, ComboBox, {8, 8, 6, 24}, Placement::CornerAndWidth, false),
      placed(kFrameSizeBox, ComboBox, {48, 408, 140, 24}, Placement::CornerAndWidth),
      placed(kVideoQualityBox, ComboBox, {244, 408, 140, 24}, Placement::CornerAndWidth),
      placed(kAudioQualityBox, ComboBox, {440, 408, 140, 24}, Placement::CornerAndWidth),
      placed(kChannelsBox, ComboBox, {648, 408, 164, 24}, Placement::CornerAndWidth),
      placed(kOutputFolderBox, Edit, {100, 456, 532, 24}, Placement::BoundsAndVisible),
      placed(kIconPanel, Panel, {396, 50, 48, 48}, Placement::Corner),
      picture(kProgramIcon, {0, 0, 48, 48}, OpenPicker),
      placed(kPickerColumn, Panel, {8, 108, kCategoryColumnWidth, kCategoryColumnHeight},
             Placement::Corner, false),
      placed(kPreviewPanel, Panel, {536, 108, 276, 156}, Placement::Bounds),
      // Its height key is written "height"; keys match without case.
      placed(kJobList, List, {8, 108, 520, 286}, Placement::Bounds),
      // The rename box opens over the title of the job it renames.
      unplaced(kRenameBox, Edit),
      placed(kTitlePanel, Panel, {8, 5, 200, 30}, Placement::None),
      picture(kTitleImage, {0, 0, 200, 30}),
  };
}();

/// The stem of the faces the pause button takes while a batch is halted: bitmaps of their own
/// at the pause button's size.
inline constexpr std::string_view kContinueFaces = "bt_continue";
inline constexpr ButtonFace kContinueFace{"Continue", Glyph::Play, kAmber};

/// The row of the control named exactly `name`, or null.
constexpr const ControlRow* findControl(std::string_view name) {
  const auto found = std::ranges::find(kControlRegistry, name, &ControlRow::name);
  return found == kControlRegistry.end() ? nullptr : &*found;
}

/// The name of the first control of `kind` that carries `action`.
constexpr std::string_view controlFor(ControlKind kind, Action action) {
  for (const ControlRow& row : kControlRegistry) {
    if (row.kind == kind && row.action == action) return row.name;
  }
  return {};
}

static_assert(
    [] {
      for (size_t i = 0; i < kControlRegistry.size(); ++i) {
        for (size_t k = i + 1; k < kControlRegistry.size(); ++k) {
          if (kControlRegistry[i].name == kControlRegistry[k].name) return false;
        }
      }
      return true;
    }(),
    "each control is listed once");
