#include "conversion/settings_dialog.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsDialog, ShowsTheFinishActionAndStoresThePickOnlyOnOk) {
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

}  // namespace
