#include "shell/layout_file.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

/// "Keep the designed value": the file has no key for this part of the bounds.
constexpr std::optional<int> kKeep;

/// One control placed from the section of the same name. Each bound is read with its default,
/// or kept when it has none; "Visible" is read when it has a default; image buttons also get
/// their three bitmaps, named after the section.
struct PlacedControl {
  std::string_view name;
  std::optional<int> left = 6;
  std::optional<int> top = 6;
  std::optional<int> width = 6;
  std::optional<int> height = 6;
  std::optional<bool> visible = {};
  bool hasBitmaps = false;
};

constexpr PlacedControl imageButton(std::string_view name, bool visible) {
  return {name, 6, 6, 6, 6, visible, true};
}
constexpr PlacedControl comboBox(std::string_view name) {
  return {name, 6, 6, 6, kKeep};
}
constexpr PlacedControl cornerOnly(std::string_view name) {
  return {name, 6, 6, kKeep, kKeep};
}

/// In the order they are applied.
constexpr std::array kPlacedControls{
    imageButton("bt_dvdopen", true),
    imageButton("bt_ifo", true),
    imageButton("bt_remove", true),
    imageButton("bt_clear", true),
    imageButton("bt_chapte", true),
    imageButton("bt_set", false),
    imageButton("bt_back", false),
    imageButton("bt_play", true),
    imageButton("bt_next", true),
    imageButton("bt_playstop", true),
    imageButton("bt_cut", true),
    imageButton("bt_images", true),
    imageButton("bt_start", true),
    imageButton("bt_pause", true),
    imageButton("Bt_Convertstop", true),
    imageButton("bt_web", true),
    comboBox("cb_audio"),
    comboBox("cb_subtitle"),
    comboBox("cb_size"),
    comboBox("cb_videobitrate"),
    comboBox("cb_audiobitrate"),
    comboBox("cb_channel"),
    PlacedControl{"ed_output", 6, 6, 6, 15, true},
    cornerOnly("Panel1"),
    cornerOnly("pl_main"),
    PlacedControl{"pl_play"},
    PlacedControl{"lv"},  // its height key is written "height"; keys match without case
};

/// The profile panels; all share the corner given by "plleft" and "pltop".
constexpr std::array<std::string_view, 19> kProfilePanels{
    "pl_video1", "pl_video2", "pl_audio1",  "pl_audio2",    "pl_ipod",   "pl_iphone", "pl_psp",
    "pl_phone",  "pl_pmp",    "pl_appletv", "pl_animation", "pl_gphone", "pl_win",    "pl_xbox",
    "pl_hd",     "pl_avi",    "pl_mpeg",    "pl_mp4",       "pl_mkv"};
constexpr LayoutKey kPanelLeftKey{"pl_main", "plleft", 6};
constexpr LayoutKey kPanelTopKey{"pltop", "pltop", 6};

/// The title panel takes its corner and width from section "Title"; its height is designed.
constexpr std::string_view kTitleSection = "Title";
constexpr std::string_view kTitlePanel = "pl_appname";
constexpr std::string_view kTitleImage = "img_name";
constexpr int kTitleLeft = 6;
constexpr int kTitleTop = 5;
constexpr int kTitleWidth = 5;

constexpr const char* kNormalSuffix = ".bmp";
constexpr const char* kMouseOverSuffix = "on.bmp";
constexpr const char* kDisabledSuffix = "D.bmp";

/// Changes an ordinary control, adding it first when the window has not registered it.
void changeControl(UiModel& ui, std::string_view name,
                   const std::function<void(UiElement&)>& change) {
  const std::string key(name);
  ui.add(key);
  ui.update(key, change);
}

int readBound(const LayoutFile& layout, std::string_view section, std::string_view key,
              std::optional<int> defaultValue, int designed) {
  return defaultValue ? layout.readInteger(section, key, *defaultValue) : designed;
}

/// Sets `target` to `path` when the file exists, else records it as missing.
void loadBitmap(std::string& target, const std::string& path, std::vector<std::string>& missing) {
  if (std::filesystem::is_regular_file(path)) {
    target = path;
    return;
  }
  missing.push_back(path);
}

void placeControl(const LayoutFile& layout, const PlacedControl& control,
                  const std::string& imageFolder, UiModel& ui, std::vector<std::string>& missing) {
  const std::string_view section = control.name;
  changeControl(ui, control.name, [&](UiElement& element) {
    const Rect designed = element.bounds.value_or(Rect{});
    element.bounds = Rect{readBound(layout, section, "Left", control.left, designed.left),
                          readBound(layout, section, "Top", control.top, designed.top),
                          readBound(layout, section, "Width", control.width, designed.width),
                          readBound(layout, section, "Height", control.height, designed.height)};
    if (control.hasBitmaps) {
      const std::string stem = imageFolder + std::string(control.name);
      loadBitmap(element.bitmap, stem + kNormalSuffix, missing);
      loadBitmap(element.bitmapDown, stem + kMouseOverSuffix, missing);
      loadBitmap(element.bitmapDisabled, stem + kDisabledSuffix, missing);
    }
    if (control.visible) element.visible = layout.readBool(section, "Visible", *control.visible);
  });
}

void placeTitle(const LayoutFile& layout, const ProgramPaths& paths, UiModel& ui) {
  const std::string image = paths.folder + kTitleImageFolder + paths.baseName + kNormalSuffix;
  if (!std::filesystem::is_regular_file(image)) {
    changeControl(ui, kTitlePanel, [](UiElement& panel) { panel.visible = false; });
    return;
  }
  changeControl(ui, kTitlePanel, [&](UiElement& panel) {
    const Rect designed = panel.bounds.value_or(Rect{});
    panel.bounds = Rect{layout.readInteger(kTitleSection, "Left", kTitleLeft),
                        layout.readInteger(kTitleSection, "Top", kTitleTop),
                        layout.readInteger(kTitleSection, "Width", kTitleWidth), designed.height};
  });
  // The image fills the panel.
  const Rect panelBounds = *ui.find(std::string(kTitlePanel))->bounds;
  changeControl(ui, kTitleImage, [&](UiElement& picture) {
    picture.bitmap = image;
    picture.bounds = Rect{0, 0, panelBounds.width, panelBounds.height};
  });
}

}  // namespace

LayoutFile::LayoutFile(const ProgramPaths& paths)
    : path_(paths.folder + kLayoutFileName), ini_(IniSnapshot::read(path_)) {}

int LayoutFile::readInteger(std::string_view section, std::string_view key,
                            int defaultValue) const {
  // Every number of the file is a place or a size in pixels; a hand-edited value far off any
  // screen is held to the screen's reach, so no sum of two of them can overflow.
  if (!ini_) return defaultValue;
  return std::clamp(ini_->readInteger(section, key, defaultValue), -kMostPixels, kMostPixels);
}

bool LayoutFile::readBool(std::string_view section, std::string_view key, bool defaultValue) const {
  return ini_ ? ini_->readBool(section, key, defaultValue) : defaultValue;
}

std::string LayoutFile::readString(std::string_view section, std::string_view key,
                                   std::string_view defaultValue) const {
  return ini_ ? ini_->readString(section, key, defaultValue) : std::string(defaultValue);
}

PopupOffset LayoutFile::popupOffset(std::string_view menuSection) const {
  return {readInteger(menuSection, "left", 6), readInteger(menuSection, "top", 64)};
}

std::string missingBitmapsMessage(const std::vector<std::string>& missing) {
  // A whole missing image folder would make a box taller than the screen.
  constexpr size_t kNamedAtMost = 8;
  std::string message = "These bitmaps cannot be found:";
  for (size_t i = 0; i < missing.size() && i < kNamedAtMost; ++i) message += "\n" + missing[i];
  if (missing.size() > kNamedAtMost) {
    message += "\nand " + std::to_string(missing.size() - kNamedAtMost) + " more.";
  }
  return message;
}

AppliedLayout applyLayout(const LayoutFile& layout, const ProgramPaths& paths, UiModel& ui,
                          Prompter& prompter) {
  AppliedLayout result;
  if (!layout.isOpen()) {
    prompter.information(kLayoutMissingMessage);
    return result;
  }
  result.applied = true;

  const std::string imageFolder = paths.folder + kButtonImageFolder;
  std::vector<std::string> missing;
  for (const PlacedControl& control : kPlacedControls)
    placeControl(layout, control, imageFolder, ui, missing);

  result.leftMoveInt = layout.integer(kLeftMoveIntKey);
  const int panelLeft = layout.integer(kPanelLeftKey);
  const int panelTop = layout.integer(kPanelTopKey);
  for (const std::string_view panel : kProfilePanels) {
    changeControl(ui, panel, [&](UiElement& element) {
      const Rect designed = element.bounds.value_or(Rect{});
      element.bounds = Rect{panelLeft, panelTop, designed.width, designed.height};
    });
  }

  // The check marks choose which jobs a batch converts.
  result.firstColumnCaption = "Title";
  result.jobListCheckBoxes = true;

  ui.update("hint", [](UiElement& hint) { hint.visible = true; });

  placeTitle(layout, paths, ui);

  if (!missing.empty()) prompter.error(missingBitmapsMessage(missing));
  return result;
}
