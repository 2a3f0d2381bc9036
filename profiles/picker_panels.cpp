/*
 * Lays out the picker's twenty panels and fourteen category pictures as constant tables, built at
 * compile time by small row helpers. It answers lookups by panel name, button number and picture
 * name. Each button-number lookup goes through locate, which scans the panels in table order and
 * returns the first row holding the number. groupOfNested and nestedPanelOfGroup map between the
 * four nested panels and group buttons 2..5 of the first video page.
 */
#include "profiles/picker_panels.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Short aliases keep the row tables readable in one line per panel.
constexpr RowRole P = RowRole::Profile;
constexpr RowRole G = RowRole::Group;
constexpr RowRole C = RowRole::Closer;
constexpr RowRole I = RowRole::Inert;

/// Row `index` of a panel: the first row is 53 high at the top, each following one 48 high;
/// `height` overrides the height of a row that runs on to the panel's bottom.
constexpr PickerRow row(int index, int number, RowRole role, int height = 0) {
  // Row 0 starts at 0; row n starts at 53 + 48(n − 1), so row 6 is at 293.
  const int top = index == 0 ? 0 : 53 + 48 * (index - 1);
  // A height of 0 means the default. kIpod's last row, 67 high from 293, reaches 360, two past the
  // panel height.
  return PickerRow{number, top, height > 0 ? height : (index == 0 ? 53 : 48), role};
}

/// A filler in the bottom strip.
constexpr PickerRow strip(int number, RowRole role) {
  // The strip runs from 341 for 17 pixels, ending exactly at the panel height of 358.
  return PickerRow{number, kStripTop, kStripHeight, role};
}

/// `row` drawn only, without a highlight.
constexpr PickerRow decoration(PickerRow row) {
  row.decoration = true;
  return row;
}

/// Seven rows numbered from `first`: six profile buttons and a last row of role `last`, which
/// is `lastHeight` high when given.
constexpr std::array<PickerRow, 7> sevenRows(int first, RowRole last = P, int lastHeight = 0) {
  std::array<PickerRow, 7> rows{};
  // sevenRows(27, P, 67) gives buttons 27..32 and then 33 at 293, 67 high.
  for (int index = 0; index < 6; ++index) rows[size_t(index)] = row(index, first + index, P);
  rows[6] = row(6, first + 6, last, lastHeight);
  return rows;
}

/// Seven profile buttons numbered from `first` and a filler in the strip.
constexpr std::array<PickerRow, 8> sevenProfilesAndStrip(int first, RowRole filler) {
  std::array<PickerRow, 8> rows{};
  const std::array<PickerRow, 7> buttons = sevenRows(first);
  std::copy(buttons.begin(), buttons.end(), rows.begin());
  // The filler takes the number after the seventh button, so kXbox built from 60 puts 67 in the
  // strip.
  rows[7] = strip(first + 7, filler);
  return rows;
}

// Buttons 2..5 are group rows; they open pl_avi … pl_mkv through nestedPanelOfGroup.
constexpr std::array kVideo1{row(0, 1, P), row(1, 2, G), row(2, 3, G), row(3, 4, G),
                             row(4, 5, G), row(5, 6, P), row(6, 7, P)};
constexpr std::array kVideo2{row(0, 8, P),
                             row(1, 9, P),
                             row(2, 10, P),
                             row(3, 11, P),
                             row(4, 12, P),
                             decoration(row(5, 13, I)),
                             decoration(row(6, 14, I))};
constexpr auto kAudio1 = sevenRows(15);
// Filler 26 starts at 197 and is 144 high, ending at the strip top 341.
constexpr std::array kAudio2{row(0, 22, P), row(1, 23, P), row(2, 24, P), row(3, 25, P),
                             row(4, 26, C, 144)};
constexpr auto kIpod = sevenRows(27, P, 67);
constexpr auto kIphone = sevenRows(34, P, 67);
// Button 45 starts at 197 and is 161 high, reaching the panel bottom at 358.
constexpr std::array kGphone{row(0, 41, P), row(1, 42, P), row(2, 43, P), row(3, 44, P),
                             row(4, 45, P, 161)};
constexpr auto kAppleTv = sevenRows(46, C, 67);
constexpr auto kPsp = sevenRows(53, P, 67);
constexpr auto kXbox = sevenProfilesAndStrip(60, C);
constexpr auto kPhone = sevenRows(68, C, 67);
constexpr auto kWin = sevenProfilesAndStrip(75, C);
constexpr auto kPmp = sevenProfilesAndStrip(83, C);
/// Seven profile buttons numbered from `first` and a decoration in the strip.
constexpr std::array<PickerRow, 8> sevenProfilesAndDecoration(int first) {
  std::array<PickerRow, 8> rows = sevenProfilesAndStrip(first, I);
  rows[7] = decoration(rows[7]);
  return rows;
}

constexpr auto kHd = sevenProfilesAndDecoration(91);
// Filler 101 starts at 101 and is 257 high, filling the panel to 358 as a decoration.
constexpr std::array kAnimation{row(0, 99, P), row(1, 100, P), decoration(row(2, 101, I, 257))};
// The strip of `pl_avi` lies under the backdrop picture, which highlights as button 109.
constexpr auto kAvi = sevenProfilesAndStrip(102, I);
constexpr auto kMpeg = sevenProfilesAndDecoration(110);
constexpr auto kMp4 = sevenRows(118, I, 65);
// 128 sits above 127.
constexpr std::array kMkv{row(0, 125, P), row(1, 126, P),           row(2, 128, P),
                          row(3, 127, P), row(4, 129, P),           row(5, 130, P),
                          row(6, 131, P), decoration(strip(132, I))};

/// Eight profile buttons numbered from `first`, sharing the panel's height: seven rows 44
/// high and a last one that runs on to the bottom.
constexpr std::array<PickerRow, 8> eightRows(int first) {
  constexpr int kRowHeight = 44;
  std::array<PickerRow, 8> rows{};
  for (int index = 0; index < 8; ++index) {
    // Seven rows take 7 × 44 = 308, so the last row is 358 − 308 = 50 high and starts at 308.
    const int height = index == 7 ? kPanelHeight - 7 * kRowHeight : kRowHeight;
    rows[size_t(index)] = PickerRow{first + index, index * kRowHeight, height, P};
  }
  return rows;
}

constexpr auto kModern = eightRows(133);

constexpr int kPanelWidth = 310;
constexpr int kNestedPanelWidth = 311;

// pl_video1 must stay first, because hoverFamilyOf recognises it as kPanels.front(). Each page
// link names the other page of its pair. Every button number appears in exactly one panel, so the
// scan order of locate does not change what it finds.
const std::array kPanels{
    PickerPanel{"pl_video1", 1, kPanelWidth, kVideo1, {"Image94", "pl_video2"}},
    PickerPanel{"pl_video2", 1, kPanelWidth, kVideo2, {"Image93", "pl_video1"}},
    PickerPanel{"pl_audio1", 2, kPanelWidth, kAudio1, {"Image2", "pl_audio2"}},
    PickerPanel{"pl_audio2", 2, kPanelWidth, kAudio2, {"Image5", "pl_audio1"}},
    PickerPanel{"pl_ipod", 3, kPanelWidth, kIpod, {}},
    PickerPanel{"pl_iphone", 4, kPanelWidth, kIphone, {}},
    PickerPanel{"pl_gphone", 5, kPanelWidth, kGphone, {}},
    PickerPanel{"pl_appletv", 6, kPanelWidth, kAppleTv, {}},
    PickerPanel{"pl_psp", 7, kPanelWidth, kPsp, {}},
    PickerPanel{"pl_xbox", 8, kPanelWidth, kXbox, {}},
    PickerPanel{"pl_phone", 9, kPanelWidth, kPhone, {}},
    PickerPanel{"pl_win", 10, kPanelWidth, kWin, {}},
    PickerPanel{"pl_pmp", 11, kPanelWidth, kPmp, {}},
    PickerPanel{"pl_hd", 12, kPanelWidth, kHd, {}},
    PickerPanel{"pl_animation", 13, kPanelWidth, kAnimation, {}},
    PickerPanel{"pl_modern", 14, kPanelWidth, kModern, {}},
    PickerPanel{"pl_avi", 1, kNestedPanelWidth, kAvi, {}, true},
    PickerPanel{"pl_mpeg", 1, kNestedPanelWidth, kMpeg, {}, true},
    PickerPanel{"pl_mp4", 1, kNestedPanelWidth, kMp4, {}, true},
    PickerPanel{"pl_mkv", 1, kNestedPanelWidth, kMkv, {}, true},
};

/// The first category picture is 27 high, the others 25, stacked from the top.
constexpr PickerCategory category(int number, std::string_view picture, std::string_view bitmap) {
  // Category 1 is at 0, 27 high; category n is at 27 + 25(n − 2), so 14 is at 327 and ends at 352,
  // the footer top.
  return PickerCategory{number, picture, bitmap, number == 1 ? 0 : 27 + 25 * (number - 2),
                        number == 1 ? 27 : 25};
}

constexpr std::array kCategories{
    category(1, "img_gvideo1", "img_video1.bmp"),
    category(2, "img_audio1", "img_audio1.bmp"),
    category(3, "img_ipod", "img_ipod.bmp"),
    category(4, "img_iphone", "img_iphone.bmp"),
    category(5, "img_gphone", "img_gphone.bmp"),
    category(6, "img_appletv", "img_appletv.bmp"),
    category(7, "img_psp", "img_psp.bmp"),
    category(8, "img_xbox", "img_xbox.bmp"),
    category(9, "img_phone", "img_phone.bmp"),
    category(10, "img_win", "img_win.bmp"),
    category(11, "img_pmp", "img_pmp.bmp"),
    category(12, "img_hd", "img_hd.bmp"),
    category(13, "img_animation", "img_animation.bmp"),
    category(14, "img_modern", "img_modern.bmp"),
};

// Indexed by group button number minus 2, so the order must follow buttons 2..5.
constexpr std::array<std::string_view, 4> kNestedPanels{"pl_avi", "pl_mpeg", "pl_mp4", "pl_mkv"};

/// The panel and the row of button `number`, or nulls.
std::pair<const PickerPanel*, const PickerRow*> locate(int number) {
  for (const PickerPanel& panel : kPanels) {
    // The projection compares each row's number; a pointer into the static tables is returned,
    // valid for the program's life.
    const auto row = std::ranges::find(panel.rows, number, &PickerRow::number);
    if (row != panel.rows.end()) return {&panel, &*row};
  }
  return {nullptr, nullptr};
}

}  // namespace

std::span<const PickerPanel> pickerPanels() {
  return kPanels;
}

const PickerPanel* findPickerPanel(std::string_view name) {
  const auto found = std::ranges::find(kPanels, name, &PickerPanel::name);
  return found == kPanels.end() ? nullptr : &*found;
}

const PickerPanel* panelOfButton(int number) {
  return locate(number).first;
}

const PickerRow* findPickerRow(int number) {
  return locate(number).second;
}

std::span<const PickerCategory> pickerCategories() {
  return kCategories;
}

const PickerCategory* findPickerCategory(std::string_view picture) {
  const auto found = std::ranges::find(kCategories, picture, &PickerCategory::picture);
  return found == kCategories.end() ? nullptr : &*found;
}

std::string_view nestedPanelOfGroup(int number) {
  // Numbers outside 2..5 give an empty view rather than an index outside the four entries.
  return number >= 2 && number <= 5 ? kNestedPanels[size_t(number - 2)] : std::string_view();
}

HoverFamily hoverFamilyOf(int number) {
  const auto [panel, row] = locate(number);
  // A decoration never highlights, and a number with no row has no family.
  if (row == nullptr || row->decoration) return HoverFamily::None;
  // Nested is tested before the first-page check, so 109 in pl_avi's strip counts as Nested.
  if (panel->nested) return HoverFamily::Nested;
  // On the first video page the role decides: 2..5 are Group, while 1, 6 and 7 are FirstVideoPage.
  if (panel->name == kPanels.front().name) {
    return row->role == RowRole::Group ? HoverFamily::Group : HoverFamily::FirstVideoPage;
  }
  return HoverFamily::Plain;
}

int groupOfNested(int number) {
  // The ranges include the fillers 109, 117 and 124. Filler 132 in pl_mkv lies outside them and
  // comes back unchanged.
  if (number >= 102 && number <= 109) return 2;
  if (number >= 110 && number <= 117) return 3;
  if (number >= 118 && number <= 124) return 4;
  if (number >= 125 && number <= 131) return 5;
  return number;
}
