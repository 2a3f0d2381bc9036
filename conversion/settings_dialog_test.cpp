/*
 * Each table case runs the dialog through FormShow, a changed pick and then OK or Cancel. It then
 * checks what the dialog selected, what the batch holds and, for the finish action, how many
 * finish-action changes reached the observers.
 */
#include "conversion/settings_dialog.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsDialog, ShowsTheFinishActionAndStoresThePickOnlyOnOk) {
  // shownIndex is what FormShow must select, and picked replaces it before the click. refreshes is
  // one for every OK, even when the pick equals the stored action, and zero for Cancel.
  struct Case {
    const char* name;
    int32_t finishAction;
    int shownIndex;
    int picked;
    bool ok;
    int32_t stored;
    int refreshes;
  } cases[] = {
      {"ok stores the pick", 0, 0, 2, true, 2, 1},
      {"ok keeps an unchanged pick", 1, 1, 1, true, 1, 1},
      {"cancel changes nothing", 1, 1, 2, false, 1, 0},
      {"an unknown action selects no item and ok means do nothing", 7, -1, -1, true, 0, 1},
      {"a negative action selects no item", -1, -1, -1, false, -1, 0},
      {"a pick beyond the items is stored as do nothing", 0, 0, 3, true, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BatchState batch;
    batch.finishAction = c.finishAction;
    int refreshes = 0;  // each store of a finish action is told, and the sizes follow it
    // Only FinishAction changes are counted, so any notice from storing the files at once leaves
    // the count alone.
    batch.observers.add([&](BatchChange change) {
      if (change == BatchChange::FinishAction) ++refreshes;
    });
    Tfm_set dialog(batch);
    dialog.FormShow();
    EXPECT_TRUE(dialog.visible);
    EXPECT_EQ(dialog.rg_finishItemIndex, c.shownIndex);
    dialog.rg_finishItemIndex = c.picked;
    if (c.ok) {
      dialog.Button1Click();
    } else {
      dialog.Button2Click();
    }
    EXPECT_FALSE(dialog.visible);
    EXPECT_EQ(batch.finishAction, c.stored);
    EXPECT_EQ(refreshes, c.refreshes);
  }
}

// Catches "Automatic" stored as one file at a time, a count the list does not offer selecting
// nothing, and Cancel storing the pick.
TEST(SettingsDialog, ShowsTheFilesAtOnceAndStoresThePickOnlyOnOk) {
  const std::vector<std::string> items = Tfm_set::filesAtOnceItems();
  // Index 0 is "Automatic" and index n is the count n, so there are kMostFilesAtOnce + 1 items.
  ASSERT_EQ(items.size(), static_cast<size_t>(kMostFilesAtOnce + 1));
  EXPECT_EQ(items[0], "Automatic");
  EXPECT_EQ(items[2], "2");
  struct Case {
    const char* name;
    int32_t filesAtOnce;
    int shownIndex;
    int picked;
    bool ok;
    int32_t stored;
  } cases[] = {
      {"one by default", 1, 1, 1, true, 1},
      {"automatic", 4, 4, 0, true, 0},
      {"automatic shown", 0, 0, 3, true, 3},
      {"cancel keeps it", 2, 2, 0, false, 2},
      {"beyond the list shows the most", 40, kMostFilesAtOnce, kMostFilesAtOnce, true,
       kMostFilesAtOnce},
      {"below zero shows one", -2, 1, 1, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BatchState batch;
    batch.filesAtOnce = c.filesAtOnce;
    Tfm_set dialog(batch);
    dialog.FormShow();
    // A stored 40 must show 16, -2 must show 1, and 0 must show "Automatic" at 0.
    EXPECT_EQ(dialog.cb_jobsItemIndex, c.shownIndex);
    dialog.cb_jobsItemIndex = c.picked;
    if (c.ok) {
      dialog.Button1Click();
    } else {
      dialog.Button2Click();
    }
    // With Cancel the batch keeps the count it started with, even though the pick was changed to
    // 0.
    EXPECT_EQ(batch.filesAtOnce, c.stored);
  }
}

}  // namespace
