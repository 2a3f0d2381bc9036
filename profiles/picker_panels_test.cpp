/*
 * Checks the panel tables against their layout rules. Every button number 1..140 must lie in
 * exactly one row, and every profile in a panel of its own category. Rows must stack without gaps.
 * The test also covers sample rows' geometry and roles, the category column, and the nesting and
 * hover mappings.
 */
#include "profiles/picker_panels.h"

#include <gtest/gtest.h>

#include <map>

#include "profiles/catalogue.h"

TEST(PickerPanels, EveryButtonNumberHasExactlyOneRowAndEveryProfileABitmapRow) {
  std::map<int, int> seen;
  for (const PickerPanel& panel : pickerPanels()) {
    // operator[] starts each missing number at 0, so every number listed in any panel is counted.
    for (const PickerRow& row : panel.rows) ++seen[row.number];
  }
  for (int number = 1; number <= kLastButtonNumber; ++number) {
    EXPECT_EQ(seen[number], 1) << "button " << number;
  }
  // A count above 140 would mean a row numbered outside 1..140; missing numbers already failed
  // above.
  EXPECT_EQ(seen.size(), size_t(kLastButtonNumber));
  // Every profile, the six without a button included, lies in a panel of its own category.
  for (const ProfileEntry& profile : allProfiles()) {
    // The six profiles without a button (2..5, 13, 14) still need a row, since this lookup goes by
    // row.
    const PickerPanel* panel = panelOfButton(profile.number);
    ASSERT_NE(panel, nullptr) << profile.number;
    EXPECT_EQ(panel->category, profile.category) << profile.number;
  }
}

TEST(PickerPanels, RowsStackFromTheTopAndStayInsideThePanel) {
  for (const PickerPanel& panel : pickerPanels()) {
    SCOPED_TRACE(std::string(panel.name));
    int expectedTop = 0;
    for (const PickerRow& row : panel.rows) {
      // Strip rows do not follow the stacking from the top, so they are skipped.
      if (row.top == kStripTop && row.height == kStripHeight) continue;
      EXPECT_EQ(row.top, expectedTop) << row.number;
      expectedTop = row.top + row.height;
    }
    EXPECT_LE(expectedTop, kPanelHeight + 2);  // the tallest last rows reach past the edge by 2
  }
}

TEST(PickerPanels, TheTableHoldsTheRowsAsLaidOut) {
  struct Case {
    int number;
    int top;
    int height;
    RowRole role;
    std::string_view panel;
  } cases[] = {
      {1, 0, 53, RowRole::Profile, "pl_video1"},
      {2, 53, 48, RowRole::Group, "pl_video1"},
      {7, 293, 48, RowRole::Profile, "pl_video1"},
      {14, 293, 48, RowRole::Inert, "pl_video2"},
      {26, 197, 144, RowRole::Closer, "pl_audio2"},
      {33, 293, 67, RowRole::Profile, "pl_ipod"},
      {45, 197, 161, RowRole::Profile, "pl_gphone"},
      {67, 341, 17, RowRole::Closer, "pl_xbox"},
      {98, 341, 17, RowRole::Inert, "pl_hd"},
      {101, 101, 257, RowRole::Inert, "pl_animation"},
      {124, 293, 65, RowRole::Inert, "pl_mp4"},
      {128, 101, 48, RowRole::Profile, "pl_mkv"},
      {127, 149, 48, RowRole::Profile, "pl_mkv"},
      {132, 341, 17, RowRole::Inert, "pl_mkv"},
      {133, 0, 44, RowRole::Profile, "pl_modern"},
      {139, 264, 44, RowRole::Profile, "pl_modern"},
      {140, 308, 50, RowRole::Profile, "pl_modern"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // Both lookups go through locate; 128 and 127 check the swapped order of pl_mkv.
    const PickerRow* row = findPickerRow(c.number);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->top, c.top);
    EXPECT_EQ(row->height, c.height);
    EXPECT_EQ(row->role, c.role);
    EXPECT_EQ(panelOfButton(c.number)->name, c.panel);
  }
}

TEST(PickerPanels, CategoriesFillTheColumnAboveTheFooter) {
  int top = 0;
  for (const PickerCategory& category : pickerCategories()) {
    EXPECT_EQ(category.top, top) << category.picture;
    top += category.height;
  }
  // 27 + 13 × 25 = 352, the footer top.
  EXPECT_EQ(top, kCategoryFooterTop);
  // The fourteenth category makes the column one category taller than the panels.
  EXPECT_EQ(kCategoryFooterTop + kCategoryFooterHeight, kPanelHeight + 25);
  // 352 + 31 = 383, which is 358 + 25.
  EXPECT_EQ(kCategoryColumnHeight, kPanelHeight + 25);
}

TEST(PickerPanels, NestingRuleCollapsesNestedButtonsToTheirGroup) {
  const std::pair<int, int> cases[] = {{102, 2}, {109, 2},   {110, 3},   {117, 3},   {118, 4},
                                       {124, 4}, {125, 5},   {131, 5},   {101, 101}, {7, 7},
                                       {-1, -1}, {132, 132}, {133, 133}, {140, 140}};
  for (const auto& [number, group] : cases) EXPECT_EQ(groupOfNested(number), group) << number;
  EXPECT_EQ(nestedPanelOfGroup(2), "pl_avi");
  EXPECT_EQ(nestedPanelOfGroup(5), "pl_mkv");
  EXPECT_EQ(nestedPanelOfGroup(6), "");
}

// The families of the hover behaviour, as the buttons' rows and panels give them.
TEST(PickerPanels, EveryButtonHoversInTheFamilyOfItsRowAndPanel) {
  struct Range {
    int first;
    int last;
    HoverFamily family;
  } ranges[] = {
      {1, 1, HoverFamily::FirstVideoPage}, {2, 5, HoverFamily::Group},
      {6, 7, HoverFamily::FirstVideoPage}, {8, 12, HoverFamily::Plain},
      {13, 14, HoverFamily::None},  // decorations
      {15, 97, HoverFamily::Plain},        {98, 98, HoverFamily::None},
      {99, 100, HoverFamily::Plain},       {101, 101, HoverFamily::None},
      {102, 116, HoverFamily::Nested},  // 109 too: the backdrop highlights as it
      {117, 117, HoverFamily::None},       {118, 131, HoverFamily::Nested},
      {132, 132, HoverFamily::None},       {0, 0, HoverFamily::None},  // no button
      {133, 140, HoverFamily::Plain},      {141, 141, HoverFamily::None},
  };
  // The ranges 0 and 141 hold numbers without a button, which must give None.
  for (const Range& range : ranges) {
    for (int number = range.first; number <= range.last; ++number) {
      EXPECT_EQ(hoverFamilyOf(number), range.family) << number;
    }
  }
}
