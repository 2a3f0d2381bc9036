#pragma once

#include <span>
#include <string_view>

/// What a row of a picker panel does when it is clicked.
enum class RowRole {
  Profile,  ///< a profile button: closes the picker and selects its profile
  Group,    ///< a group button of the first video page: opens a nested panel under the mouse
  Closer,   ///< a filler that closes the picker when clicked
  Inert,    ///< a blank row or filler without an action
};

/// One picture of a picker panel, named `btim_<number>`, at `top` in the panel (pixels).
struct PickerRow {
  int number;
  int top;
  int height;
  RowRole role;
  bool decoration = false;  ///< drawn only: no highlight under the mouse
};

/// How a button behaves under the mouse, by its row and panel.
enum class HoverFamily {
  None,            ///< a decoration
  FirstVideoPage,  ///< a profile button of `pl_video1`
  Group,           ///< a group button of `pl_video1`: opens its nested panel
  Plain,           ///< a button of the second video page, the audio pages or a device panel
  Nested,          ///< a button of a nested panel
};

/// The link in a panel's bottom strip that turns to the category's other page.
struct PageLink {
  std::string_view name;    ///< the picture: "Image94", "Image93", "Image2", "Image5"
  std::string_view target;  ///< the panel it shows
};

/// A panel of profile buttons: one per category page, and four nested ones beside the first
/// video page. Every row is one picture; a strip filler is a row at the strip's top.
struct PickerPanel {
  std::string_view name;  ///< `pl_video1` …
  int category;           ///< 1..14
  int width;
  std::span<const PickerRow> rows;
  PageLink link;        ///< empty name when the strip holds no link
  bool nested = false;  ///< opens beside the first video page, in front of the others
};

/// A category picture of the column `pl_main`.
struct PickerCategory {
  int number;                ///< 1..14
  std::string_view picture;  ///< `img_gvideo1` …
  std::string_view bitmap;   ///< file name shared by the normal and the highlighted folder
  int top;
  int height;
};

inline constexpr int kPanelHeight = 358;
inline constexpr int kCategoryColumnWidth = 153;
/// Top and height of the bottom strip of a panel.
inline constexpr int kStripTop = 341;
inline constexpr int kStripHeight = 17;
/// The footer picture under the fourteen categories.
inline constexpr std::string_view kCategoryFooter = "Image3";
inline constexpr int kCategoryFooterTop = 352;
inline constexpr int kCategoryFooterHeight = 31;
/// The category column and the backdrop behind the panels: the panel height and the
/// fourteenth category's 25 pixels.
inline constexpr int kCategoryColumnHeight = kCategoryFooterTop + kCategoryFooterHeight;
inline constexpr int kLastButtonNumber = 140;

/// The twenty panels: the sixteen category pages in category order, then the nested panels
/// `pl_avi`, `pl_mpeg`, `pl_mp4`, `pl_mkv`.
std::span<const PickerPanel> pickerPanels();
/// The panel of that name, or null.
const PickerPanel* findPickerPanel(std::string_view name);
/// The panel whose rows hold button `number`, or null.
const PickerPanel* panelOfButton(int number);
/// The row of button `number`, or null.
const PickerRow* findPickerRow(int number);

/// The fourteen categories in number order.
std::span<const PickerCategory> pickerCategories();
/// The category of that picture name, or null.
const PickerCategory* findPickerCategory(std::string_view picture);

/// The nested panel a group button opens (2 → `pl_avi` … 5 → `pl_mkv`); empty for others.
std::string_view nestedPanelOfGroup(int number);
/// The hover family of button `number`; None for a decoration or a number of no button.
HoverFamily hoverFamilyOf(int number);

/// A nested button collapsed to its group button (102..109 → 2, 110..117 → 3, 118..124 → 4,
/// 125..131 → 5); other numbers are returned as they are.
int groupOfNested(int number);
