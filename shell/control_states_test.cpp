#include "shell/control_states.h"

#include <gtest/gtest.h>

namespace {

const char* const kNames[] = {"AddFiles2", "Properties1", "Clear2",         "Convert2",
                              "Pause1",    "Stop2",       "bt_chapte",      "bt_back",
                              "bt_play",   "bt_start",    "Bt_Convertstop", "bt_pause"};

UiModel modelWithEverything() {
  UiModel ui;
  for (const char* name : kNames) ui.add(name);
  ui.add("play_bar");
  ui.add("cut_play_bar");
  return ui;
}

}  // namespace

TEST(ControlStates, EachSituationEnablesItsOwnCommands) {
  struct Case {
    const char* name;
    ControlFacts facts;
    const char* enabled;  // one digit per kNames entry
    bool seekBars;
  } cases[] = {
      {"empty list", {0, false, false, false}, "100000000000", false},
      // The properties button stays usable without a selection, its menu entry does not.
      {"rows, no selection", {3, false, false, false}, "101100100100", false},
      {"selection", {3, true, false, false}, "111100101100", false},
      {"preview", {3, true, true, false}, "000000010000", true},
      {"conversion", {3, true, false, true}, "000011000011", false},
      {"conversion, empty list", {0, false, false, true}, "000011000011", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UiModel ui = modelWithEverything();
    applyControlStates(ui, c.facts);
    for (size_t i = 0; i < std::size(kNames); ++i) {
      EXPECT_EQ(ui.find(kNames[i])->enabled, c.enabled[i] == '1') << kNames[i];
    }
    EXPECT_EQ(ui.find("play_bar")->visible, c.seekBars);
    EXPECT_EQ(ui.find("cut_play_bar")->visible, c.seekBars);
  }
}

TEST(ControlStates, StopPreviewHidesTheSeekBarsAgainAndSkipsAbsentElements) {
  UiModel ui;
  ui.add("play_bar");
  applyControlStates(ui, {2, true, true, false});
  EXPECT_TRUE(ui.find("play_bar")->visible);
  applyControlStates(ui, {2, true, false, false});
  EXPECT_FALSE(ui.find("play_bar")->visible);
  EXPECT_EQ(ui.find("play_bar")->repaints, 3);  // selection row, preview row, selection row
  EXPECT_FALSE(ui.has("bt_start"));
}
