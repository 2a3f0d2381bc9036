/*
 * Runs the profile picker: a column of category pictures beside panels of profile buttons, all
 * added as UI elements once by the constructor and then shown, hidden, moved and given bitmaps as
 * the mouse moves and clicks. configure must run before bitmaps are loaded or the picker opens,
 * since it sets the program folder and the edition that open follows. highlightedProfile and
 * highlightedCategory persist between calls: each hover resets the previously highlighted button
 * or category to its normal bitmap before highlighting the new one. Missing bitmaps are shown
 * through the prompter one at a time, except in loadNormalBitmaps, which returns their paths.
 */
#include "shell/profile_picker.h"

#include <array>

#include "model/text.h"
#include "profiles/picker_panels.h"
#include "shell/control_registry.h"
#include "shell/designed_layout.h"

namespace {

constexpr std::string_view kBackdrop = "di";
constexpr std::string_view kBackdropPanel = "pl_back";
constexpr std::string_view kBackdropPicture = "Image13";
/// The backdrop picture behaves under the mouse as this button.
constexpr int kBackdropButton = 109;
/// Where the rectangle of the open panel is read, and the nested panels' reference.
constexpr std::string_view kSecondVideoPage = "pl_video2";
constexpr std::string_view kFirstVideoPage = "pl_video1";
constexpr std::string_view kNestedReference = "pl_mpeg";
/// The left edge of a single panel in the brand edition.
constexpr int kBrandPanelLeft = 88;

// Button elements are named by this prefix and the button number, for example btim_12.
constexpr std::string_view kButtonPrefix = "btim_";
// These folders are joined to the program folder; the move folders hold the highlighted faces.
constexpr const char* kButtonFolder = "images/sub/general/";
constexpr const char* kHighlightedButtonFolder = "images/sub/move/";
constexpr const char* kCategoryFolder = "images/main/general/";
constexpr const char* kHighlightedCategoryFolder = "images/main/move/";
constexpr const char* kIconFolder = "images/main/";

// Width in pixels of the backdrop panel; the backdrop picture inside it has the same width.
constexpr int kBackdropPanelWidth = 311;

std::string buttonName(int number) {
  return std::string(kButtonPrefix) + std::to_string(number);
}

/// The number of a profile button's picture name, or nothing for another name.
std::optional<int> buttonNumber(std::string_view picture) {
  if (!picture.starts_with(kButtonPrefix)) return std::nullopt;
  const std::optional<int> number = parseInt(picture.substr(kButtonPrefix.size()));
  // The round trip through buttonName rejects text that parses to a number but is not the
  // canonical name, such as a leading zero, so only btim_1 to btim_ plus kLastButtonNumber count.
  if (!number || *number < 1 || *number > kLastButtonNumber || buttonName(*number) != picture) {
    return std::nullopt;
  }
  return number;
}

/// The first button of a group's nested panel.
int firstNestedButton(int group) {
  // Precondition: the group must have a nested panel with at least one row, since both results are
  // used unchecked.
  return findPickerPanel(nestedPanelOfGroup(group))->rows.front().number;
}

std::string missingFileMessage(const std::string& path) {
  return "Cannot open file \"" + path + "\". No such file or directory.";
}

}  // namespace

ProfilePicker::ProfilePicker(UiModel& ui, Prompter& prompter, Files& files)
    : ui_(ui), prompter_(prompter), files_(files) {
  // The elements exist from construction on, so later update and find calls by name reach them
  // even before configure.
  addElements();
}

void ProfilePicker::addElements() {
  // Adds the element under its name, then sets its bounds and visibility in one update.
  const auto place = [this](std::string_view name, Rect bounds, bool visible) {
    const std::string key(name);
    ui_.add(key);
    ui_.update(key, [&](UiElement& element) {
      element.bounds = bounds;
      element.visible = visible;
    });
  };
  // The backdrop is as tall as the category column, which outgrows the panels by a category.
  place(kBackdropPanel,
        Rect{kDesignedProfilePanelCorner.x, kDesignedProfilePanelCorner.y, kBackdropPanelWidth,
             kCategoryColumnHeight},
        false);
  place(kBackdropPicture, Rect{0, 0, kBackdropPanelWidth, kCategoryColumnHeight}, true);
  for (const PickerCategory& category : pickerCategories()) {
    place(category.picture, Rect{0, category.top, kCategoryColumnWidth, category.height}, true);
  }
  place(kCategoryFooter, Rect{0, kCategoryFooterTop, kCategoryColumnWidth, kCategoryFooterHeight},
        true);
  // Each panel starts hidden at the designed corner with its own width, while its rows and link
  // strip start visible.
  for (const PickerPanel& panel : pickerPanels()) {
    place(panel.name,
          Rect{kDesignedProfilePanelCorner.x, kDesignedProfilePanelCorner.y, panel.width,
               kPanelHeight},
          false);
    for (const PickerRow& row : panel.rows) {
      place(buttonName(row.number), Rect{0, row.top, panel.width, row.height}, true);
    }
    if (!panel.link.name.empty()) {
      place(panel.link.name, Rect{0, kStripTop, panel.width, kStripHeight}, true);
    }
  }
}

void ProfilePicker::configure(const std::string& programFolder, std::string_view executableName,
                              int leftMoveInt) {
  folder_ = programFolder;
  // The edition decides both the layout open follows and whether showAlone uses the fixed brand
  // left edge.
  const Edition edition = editionFor(executableName);
  edition_ = edition.picker;
  brand_ = edition.brand;
  leftMoveInt_ = leftMoveInt;
}

std::string ProfilePicker::buttonBitmap(int number, bool highlighted) const {
  // With folder "C:/p/", highlighted button 12 gives C:/p/images/sub/move/12.bmp; the folder is
  // joined as text, so it must end in a separator.
  return folder_ + (highlighted ? kHighlightedButtonFolder : kButtonFolder) +
         std::to_string(number) + ".bmp";
}

std::string ProfilePicker::categoryBitmap(int number, bool highlighted) const {
  // number is 1-based; 0 or a number past the table indexes out of range, so callers check it or
  // take it from the table.
  return folder_ + (highlighted ? kHighlightedCategoryFolder : kCategoryFolder) +
         std::string(pickerCategories()[size_t(number - 1)].bitmap);
}

bool ProfilePicker::isBitmapFile(const std::string& path) const {
  // A failed stat counts like a directory: not a bitmap file.
  const std::expected<FileStatus, Problem> status = files_.stat(path);
  return status && status->kind == FileKind::File;
}

// Unlike load, shows nothing: each missing path is collected and its element keeps its previous
// bitmap, so the caller can report them together.
std::vector<std::string> ProfilePicker::loadNormalBitmaps() {
  std::vector<std::string> missing;
  const auto put = [&](std::string_view name, const std::string& path) {
    if (!isBitmapFile(path)) {
      missing.push_back(path);
      return;
    }
    ui_.update(std::string(name), [&path](UiElement& element) { element.bitmap = path; });
  };
  // Every number from 1 to kLastButtonNumber gets a bitmap, whether or not a panel row uses it.
  for (int number = 1; number <= kLastButtonNumber; ++number) {
    put(buttonName(number), buttonBitmap(number, false));
  }
  for (const PickerCategory& category : pickerCategories()) {
    put(category.picture, categoryBitmap(category.number, false));
  }
  put(kCategoryFooter, folder_ + kCategoryFolder + std::string(kCategoryFooter) + ".bmp");
  put(kBackdropPicture, folder_ + kButtonFolder + std::string(kBackdropPicture) + ".bmp");
  for (const PickerPanel& panel : pickerPanels()) {
    if (!panel.link.name.empty()) {
      put(panel.link.name, folder_ + kButtonFolder + std::string(panel.link.name) + ".bmp");
    }
  }
  return missing;
}

// Returns false after showing the error, leaving the element's bitmap unchanged.
bool ProfilePicker::load(std::string_view name, const std::string& path) {
  if (!isBitmapFile(path)) {
    prompter_.error(missingFileMessage(path));
    return false;
  }
  ui_.update(std::string(name), [&path](UiElement& element) { element.bitmap = path; });
  return true;
}

void ProfilePicker::setVisible(std::string_view name, bool visible) {
  ui_.update(std::string(name), [visible](UiElement& element) { element.visible = visible; });
}

bool ProfilePicker::isVisible(std::string_view name) const {
  const UiElement* element = ui_.find(std::string(name));
  return element != nullptr && element->visible;
}

Rect ProfilePicker::boundsOf(std::string_view name) const {
  const UiElement* element = ui_.find(std::string(name));
  // An unknown name or an element without bounds gives an empty rectangle at 0, 0.
  return element != nullptr ? element->bounds.value_or(Rect{}) : Rect{};
}

// The picker counts as open exactly while the category column is visible.
bool ProfilePicker::isOpen() const {
  return isVisible(kPickerColumn);
}

// The backdrop takes the whole rectangle, while its panel moves to the rectangle's corner but
// keeps its laid-out size.
void ProfilePicker::showBackdrop(const Rect& rect) {
  ui_.update(std::string(kBackdrop), [&rect](UiElement& element) {
    element.visible = true;
    element.bounds = rect;
  });
  ui_.update(std::string(kBackdropPanel), [&rect](UiElement& element) {
    const Rect laidOut = element.bounds.value_or(Rect{});
    element.visible = true;
    element.bounds = Rect{rect.left, rect.top, laidOut.width, laidOut.height};
  });
}

// The panel goes back to 0, 0 with its size kept for the next showBackdrop, and the backdrop's
// bounds are emptied.
void ProfilePicker::hideBackdrop() {
  ui_.update(std::string(kBackdrop), [](UiElement& element) {
    element.visible = false;
    element.bounds = Rect{};
  });
  ui_.update(std::string(kBackdropPanel), [](UiElement& element) {
    const Rect laidOut = element.bounds.value_or(Rect{});
    element.visible = false;
    element.bounds = Rect{0, 0, laidOut.width, laidOut.height};
  });
}

// Hides every panel, nested ones included, but leaves button and category bitmaps as they are.
void ProfilePicker::close() {
  hideBackdrop();
  setVisible(kPickerColumn, false);
  for (const PickerPanel& panel : pickerPanels()) setVisible(panel.name, false);
}

void ProfilePicker::resetButton(int number) {
  if (isOpen()) {
    // Buttons 2 to 5 are the groups; while open, the backdrop follows the nested reference panel
    // for them and the second video page otherwise.
    const bool group = number >= 2 && number <= 5;
    showBackdrop(boundsOf(group ? kNestedReference : kSecondVideoPage));
  }
  if (const std::string_view nested = nestedPanelOfGroup(number); !nested.empty()) {
    setVisible(nested, false);
  }
  // A number outside 1 to kLastButtonNumber still adjusts the backdrop and nested panel but loads
  // no bitmap.
  if (number >= 1 && number <= kLastButtonNumber) {
    load(buttonName(number), buttonBitmap(number, false));
  }
}

void ProfilePicker::highlightButton(int number) {
  load(buttonName(number), buttonBitmap(number, true));
  highlightedProfile = number;
}

void ProfilePicker::resetCategory(int number) {
  // An out-of-range number skips the bitmap and panels but still resets the backdrop and the
  // nested panels below.
  if (number >= 1 && number <= int(pickerCategories().size())) {
    load(pickerCategories()[size_t(number - 1)].picture, categoryBitmap(number, false));
    for (const PickerPanel& panel : pickerPanels()) {
      if (panel.category == number && !panel.nested) setVisible(panel.name, false);
    }
  }
  showBackdrop(boundsOf(kSecondVideoPage));
  // All four group panels are hidden, not only those of the category being reset.
  for (int group = 2; group <= 5; ++group) {
    if (isVisible(nestedPanelOfGroup(group))) setVisible(nestedPanelOfGroup(group), false);
  }
}

void ProfilePicker::showPanelOf(int category) {
  // Video and audio have two pages each; the page last turned to by a link click is the one shown.
  if (category == 1) {
    setVisible(videoFirstPage ? "pl_video1" : "pl_video2", true);
  } else if (category == 2) {
    setVisible(audioFirstPage ? "pl_audio1" : "pl_audio2", true);
  } else {
    for (const PickerPanel& panel : pickerPanels()) {
      if (panel.category == category && !panel.nested) setVisible(panel.name, true);
    }
  }
}

void ProfilePicker::openNested(int group) {
  // Nested panels open at the first video page's position shifted by leftMoveInt_ from configure,
  // keeping their own size.
  const Rect page = boundsOf(kFirstVideoPage);
  ui_.update(std::string(nestedPanelOfGroup(group)), [&page, this](UiElement& element) {
    const Rect laidOut = element.bounds.value_or(Rect{});
    element.bounds = Rect{page.left + leftMoveInt_, page.top, laidOut.width, laidOut.height};
    element.visible = true;
  });
}

void ProfilePicker::showAlone(std::string_view name, bool flattened) {
  // Outside the brand edition the lone panel takes the picker column's left edge; the brand
  // edition uses the fixed 88.
  const int left = brand_ ? kBrandPanelLeft : boundsOf(kPickerColumn).left;
  close();
  ui_.update(std::string(name), [left, flattened](UiElement& element) {
    Rect bounds = element.bounds.value_or(Rect{});
    bounds.left = left;
    element.bounds = bounds;
    element.flat = flattened;
  });
  if (flattened) {
    // A flat panel loses the raised edge, so its rows move up by one pixel.
    for (const PickerRow& row : findPickerPanel(name)->rows) {
      // A row at the strip's top keeps its place. Offsets come from the table's row.top, so
      // calling again does not move rows further.
      if (row.top == kStripTop) continue;
      ui_.update(buttonName(row.number), [&row](UiElement& element) {
        Rect bounds = element.bounds.value_or(Rect{});
        bounds.top = row.top - 1;
        element.bounds = bounds;
      });
    }
  }
  setVisible(name, true);
}

void ProfilePicker::open(int profile) {
  // A Closed edition never shows the picker, and a SinglePanel edition shows its one panel without
  // the column or the backdrop.
  if (edition_.kind == PickerEdition::Kind::Closed) {
    close();
    return;
  }
  if (edition_.kind == PickerEdition::Kind::SinglePanel) {
    showAlone(edition_.panel, edition_.flattened);
    // The audio edition also hides pl_audio2, the second page its link can show.
    if (edition_.panel == "pl_audio1") setVisible("pl_audio2", false);
    return;
  }
  showBackdrop(boundsOf(kSecondVideoPage));
  // Resetting the last highlighted category hides its panels and any nested group before the
  // profile's own panel is shown.
  resetCategory(highlightedCategory);
  setVisible(kPickerColumn, true);

  const PickerPanel* panel = panelOfButton(profile);
  if (panel == nullptr) return;
  const int group = groupOfNested(profile);
  // A different group number means the profile sits in a nested panel, so the first video page and
  // that group's nested panel are shown instead of the profile's own panel.
  if (group != profile) {
    setVisible(kFirstVideoPage, true);
    openNested(group);
  } else {
    setVisible(panel->name, true);
  }
  // When the highlighted category bitmap is missing, the error is shown and highlightedCategory
  // keeps its old value.
  if (!load(pickerCategories()[size_t(panel->category - 1)].picture,
            categoryBitmap(panel->category, true))) {
    return;
  }
  highlightedCategory = panel->category;
}

void ProfilePicker::turnPage(std::string_view from, std::string_view to) {
  setVisible(from, false);
  setVisible(to, true);
}

ProfilePicker::Click ProfilePicker::click(std::string_view picture) {
  // In the audio edition an audio link opens its target as a flat lone panel instead of turning
  // the page.
  const bool audioEdition =
      edition_.kind == PickerEdition::Kind::SinglePanel && edition_.panel == "pl_audio1";
  for (const PickerPanel& panel : pickerPanels()) {
    if (panel.link.name.empty() || panel.link.name != picture) continue;
    if (panel.category == 2 && audioEdition) {
      showAlone(panel.link.target, true);
    } else {
      turnPage(panel.name, panel.link.target);
      // Remembers which page shows, so showPanelOf later reopens the same page of that category.
      const bool firstPage = panel.link.target == "pl_video1" || panel.link.target == "pl_audio1";
      (panel.category == 1 ? videoFirstPage : audioFirstPage) = firstPage;
    }
    // Link clicks and closer rows return true with profile 0; only Profile rows carry their
    // number, and Group and Inert rows fall through to the default Click.
    return Click{true, 0};
  }
  const std::optional<int> number = buttonNumber(picture);
  if (!number) return Click{};
  const PickerRow* row = findPickerRow(*number);
  if (row == nullptr) return Click{};
  switch (row->role) {
    case RowRole::Profile:
      close();
      return Click{true, *number};
    case RowRole::Closer:
      close();
      return Click{true, 0};
    case RowRole::Group:
    case RowRole::Inert:
      break;
  }
  return Click{};
}

void ProfilePicker::hoverButton(int number) {
  // Hovering the highlighted button again does nothing, so moving within one button never reloads
  // its bitmaps.
  if (number == highlightedProfile) return;
  switch (hoverFamilyOf(number)) {
    case HoverFamily::FirstVideoPage:
      // A first-page button collapses the highlighted profile's group and puts the backdrop back
      // on the second video page.
      resetButton(groupOfNested(highlightedProfile));
      showBackdrop(boundsOf(kSecondVideoPage));
      highlightButton(number);
      break;
    case HoverFamily::Group: {
      const int collapsed = groupOfNested(highlightedProfile);
      // The new group's nested panel opens before the old group's button is reset; resetButton
      // hides only the old group's panel.
      openNested(number);
      resetButton(collapsed);
      highlightButton(number);
      setVisible(kPreviewPanel, true);
      break;
    }
    case HoverFamily::Plain:
      resetButton(highlightedProfile);
      highlightButton(number);
      break;
    case HoverFamily::Nested: {
      const int group = groupOfNested(number);
      // When the highlighted button is this panel's own group button, the reset goes to the
      // panel's first button instead, so the group's nested panel stays open.
      if (highlightedProfile == group) highlightedProfile = firstNestedButton(group);
      resetButton(highlightedProfile);
      highlightButton(number);
      break;
    }
    case HoverFamily::None:
      break;
  }
}

void ProfilePicker::hoverCategory(int number) {
  // Hovering the same category again is ignored; otherwise the old category is reset before the
  // new one is highlighted and its panel shown.
  if (number == highlightedCategory) return;
  resetCategory(highlightedCategory);
  load(pickerCategories()[size_t(number - 1)].picture, categoryBitmap(number, true));
  highlightedCategory = number;
  showPanelOf(number);
}

void ProfilePicker::mouseMove(std::string_view picture) {
  if (const PickerCategory* category = findPickerCategory(picture)) {
    hoverCategory(category->number);
  } else if (picture == kBackdropPicture) {
    // The backdrop picture is hovered as button 109, so moving off the panels onto it resets the
    // highlighted button.
    hoverButton(kBackdropButton);
  } else if (const std::optional<int> number = buttonNumber(picture)) {
    hoverButton(*number);
  }
}

std::expected<void, Problem> ProfilePicker::showCategoryIcon() {
  // Only categories 1 to 14 have an icon; any other value leaves the icon unchanged and succeeds.
  if (highlightedCategory < 1 || highlightedCategory > 14) return {};
  const std::string path = folder_ + kIconFolder + std::to_string(highlightedCategory) + ".bmp";
  // A missing icon fails without touching the icon element; the caller decides how to report it.
  if (!isBitmapFile(path)) return std::unexpected(Problem{"", missingFileMessage(path)});
  ui_.update(kProgramIcon, [&path](UiElement& element) { element.bitmap = path; });
  return {};
}
