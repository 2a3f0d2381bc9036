#include "shell/layout_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "model/text.h"
#include "model/window_drag.h"
#include "platform/utf8_path.h"
#include "shell/control_registry.h"
#include "shell/designed_layout.h"
#include "shell/edition.h"

namespace {

/// The profile panels; all share the corner given by "plleft" and "pltop".
constexpr std::array<std::string_view, 19> kProfilePanels{
    "pl_video1", "pl_video2", "pl_audio1",  "pl_audio2",    "pl_ipod",   "pl_iphone", "pl_psp",
    "pl_phone",  "pl_pmp",    "pl_appletv", "pl_animation", "pl_gphone", "pl_win",    "pl_xbox",
    "pl_hd",     "pl_avi",    "pl_mpeg",    "pl_mp4",       "pl_mkv"};
/// The section named after the picker's column.
constexpr std::string_view kPanelLeftSection = kPickerColumn;
constexpr std::string_view kPanelLeftKey = "plleft";
constexpr std::string_view kPanelTopSection = "pltop";
constexpr std::string_view kPanelTopKey = "pltop";

/// The title panel takes its corner and width from section "Title"; its height is designed.
constexpr std::string_view kTitleSection = "Title";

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

/// Where the window places `name` as designed: its designed place, else where the window has
/// put it.
DesignedControl designedOf(std::string_view name, const UiModel& ui) {
  const auto designed = std::ranges::find(designedControls(), name, &DesignedControl::name);
  if (designed != designedControls().end()) return *designed;
  const UiElement* element = ui.find(std::string(name));
  if (element == nullptr) return {name, Rect{}};
  return {name, element->bounds.value_or(Rect{}), element->visible};
}

/// Whether the whole of `bounds` lies in the designed window.
bool onTheWindow(const Rect& bounds) {
  // In 64 bits: a hand-written value may be as large as an int holds.
  return bounds.left >= 0 && bounds.top >= 0 && bounds.width >= 0 && bounds.height >= 0 &&
         int64_t{bounds.left} + bounds.width <= kDesignedWindowWidth &&
         int64_t{bounds.top} + bounds.height <= kDesignedWindowHeight;
}

/// The keys of the layout file whose values could not be used, by section in reading order.
class Replacements {
 public:
  void add(std::string_view section, std::string_view key) {
    auto entry = std::ranges::find(sections_, section, &Section::name);
    if (entry == sections_.end()) entry = sections_.insert(sections_.end(), {section, {}});
    if (std::ranges::find(entry->keys, key) == entry->keys.end()) entry->keys.push_back(key);
  }
  bool empty() const { return sections_.empty(); }

  std::string message(const std::string& path) const {
    // A file without any usable value names every section; the box stays on the screen.
    constexpr size_t kNamedAtMost = 8;
    std::string text = path + kLayoutReplacedMessage;
    for (size_t i = 0; i < sections_.size() && i < kNamedAtMost; ++i) {
      text += "\n[" + std::string(sections_[i].name) + "]";
      for (size_t k = 0; k < sections_[i].keys.size(); ++k) {
        text += (k == 0 ? " " : ", ") + std::string(sections_[i].keys[k]);
      }
    }
    if (sections_.size() > kNamedAtMost) {
      text += "\nand " + std::to_string(sections_.size() - kNamedAtMost) + " more sections.";
    }
    return text;
  }

 private:
  struct Section {
    std::string_view name;
    std::vector<std::string_view> keys;
  };
  std::vector<Section> sections_;
};

/// Reads the rectangle of one section: each key the file lacks or gives a value that is no
/// number (or no size) keeps its designed value; a rectangle that leaves the window is the
/// designed one. Every key whose value is not used is recorded.
struct BoundKey {
  std::string_view key;
  int Rect::*field;
  bool read;
  bool isSize;
};

Rect readBounds(const LayoutFile& layout, std::string_view section, const Rect& designed,
                std::initializer_list<BoundKey> keys, Replacements& replaced) {
  Rect bounds = designed;
  std::vector<std::string_view> fromFile;
  for (const BoundKey& bound : keys) {
    if (!bound.read) continue;
    const std::optional<int> value = layout.findInteger(section, bound.key);
    if (!value || (bound.isSize && *value < 1)) {
      replaced.add(section, bound.key);
      continue;
    }
    bounds.*bound.field = *value;
    fromFile.push_back(bound.key);
  }
  if (onTheWindow(bounds)) return bounds;
  for (const std::string_view key : fromFile) replaced.add(section, key);
  return designed;
}

/// Sets `target` to `path` when the file exists, else records it as missing.
void loadBitmap(std::string& target, const std::string& path, std::vector<std::string>& missing) {
  if (std::filesystem::is_regular_file(pathFromUtf8(path))) {
    target = path;
    return;
  }
  missing.push_back(path);
}

/// Places one control from the section of the same name. "Left" and "Top" are always read; the
/// size, "Visible" and the three bitmaps (named after the section) where its placement says.
/// What the file does not set keeps its designed value.
void placeControl(const LayoutFile& layout, const ControlRow& control,
                  const std::string& imageFolder, UiModel& ui, std::vector<std::string>& missing,
                  Replacements& replaced) {
  const Placement placement = control.placement;
  const bool hasBitmaps = placement == Placement::Button;
  const bool readsVisible = hasBitmaps || placement == Placement::BoundsAndVisible;
  const bool readsHeight = readsVisible || placement == Placement::Bounds;
  const bool readsWidth = readsHeight || placement == Placement::CornerAndWidth;
  const std::string_view section = control.name;
  const DesignedControl designed = designedOf(control.name, ui);
  const Rect bounds = readBounds(layout, section, designed.bounds,
                                 {{"Left", &Rect::left, true, false},
                                  {"Top", &Rect::top, true, false},
                                  {"Width", &Rect::width, readsWidth, true},
                                  {"Height", &Rect::height, readsHeight, true}},
                                 replaced);
  std::optional<bool> visible;
  if (readsVisible) {
    visible = layout.findBool(section, "Visible");
    if (!visible) {
      replaced.add(section, "Visible");
      visible = designed.visible;
    }
  }
  changeControl(ui, control.name, [&](UiElement& element) {
    element.bounds = bounds;
    if (hasBitmaps) {
      const std::string stem = imageFolder + std::string(control.name);
      loadBitmap(element.bitmap, stem + kNormalSuffix, missing);
      loadBitmap(element.bitmapDown, stem + kMouseOverSuffix, missing);
      loadBitmap(element.bitmapDisabled, stem + kDisabledSuffix, missing);
    }
    if (visible) element.visible = *visible;
  });
}

/// All nineteen profile panels at one corner; a corner that would put any of them off the
/// window is the designed one.
void placeProfilePanels(const LayoutFile& layout, UiModel& ui, Replacements& replaced) {
  const auto read = [&](std::string_view section, std::string_view key, int designed) {
    const std::optional<int> value = layout.findInteger(section, key);
    if (!value) replaced.add(section, key);
    return value.value_or(designed);
  };
  Point corner{read(kPanelLeftSection, kPanelLeftKey, kDesignedProfilePanelCorner.x),
               read(kPanelTopSection, kPanelTopKey, kDesignedProfilePanelCorner.y)};
  const auto placedAt = [&](std::string_view panel, Point at) {
    const Rect size = designedOf(panel, ui).bounds;
    return Rect{at.x, at.y, size.width, size.height};
  };
  if (!std::ranges::all_of(kProfilePanels, [&](std::string_view panel) {
        return onTheWindow(placedAt(panel, corner));
      })) {
    replaced.add(kPanelLeftSection, kPanelLeftKey);
    replaced.add(kPanelTopSection, kPanelTopKey);
    corner = kDesignedProfilePanelCorner;
  }
  for (const std::string_view panel : kProfilePanels) {
    const Rect bounds = placedAt(panel, corner);
    changeControl(ui, panel, [&](UiElement& element) { element.bounds = bounds; });
  }
}

void placeTitle(const LayoutFile& layout, const ProgramPaths& paths, UiModel& ui,
                Replacements& replaced) {
  const std::string image = paths.folder + editionFor(paths.executableName).titleImage;
  if (!std::filesystem::is_regular_file(pathFromUtf8(image))) {
    changeControl(ui, kTitlePanel, [](UiElement& panel) { panel.visible = false; });
    return;
  }
  const Rect bounds = readBounds(layout, kTitleSection, designedOf(kTitlePanel, ui).bounds,
                                 {{"Left", &Rect::left, true, false},
                                  {"Top", &Rect::top, true, false},
                                  {"Width", &Rect::width, true, true}},
                                 replaced);
  changeControl(ui, kTitlePanel, [&](UiElement& panel) { panel.bounds = bounds; });
  // The image fills the panel.
  changeControl(ui, kTitleImage, [&](UiElement& picture) {
    picture.bitmap = image;
    picture.bounds = Rect{0, 0, bounds.width, bounds.height};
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

std::optional<int> LayoutFile::findInteger(std::string_view section, std::string_view key) const {
  if (!ini_) return std::nullopt;
  const std::optional<std::string> text = ini_->value(section, key);
  return text ? parseInt(*text) : std::nullopt;
}

std::optional<bool> LayoutFile::findBool(std::string_view section, std::string_view key) const {
  const std::optional<int> number = findInteger(section, key);
  if (!number) return std::nullopt;
  return *number != 0;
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
  Replacements replaced;
  for (const ControlRow& control : kControlRegistry) {
    if (control.placement != Placement::None)
      placeControl(layout, control, imageFolder, ui, missing, replaced);
  }

  result.leftMoveInt = layout.integer(kLeftMoveIntKey);
  placeProfilePanels(layout, ui, replaced);

  // The check marks choose which jobs a batch converts.
  result.firstColumnCaption = "Title";
  result.jobListCheckBoxes = true;

  ui.update("hint", [](UiElement& hint) { hint.visible = true; });

  placeTitle(layout, paths, ui, replaced);

  if (!replaced.empty()) prompter.warning(replaced.message(layout.path()));
  if (!missing.empty()) prompter.error(missingBitmapsMessage(missing));
  return result;
}
