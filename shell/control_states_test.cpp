/*
 * Checks the refresh against a hand-written set of the twenty-six controls it must touch. It then
 * drives each case through situationOf and applySituation and compares every enabled flag and both
 * seek bars with what the case expects. The last test checks that ending a preview hides the seek
 * bar again and that the change is recorded. It also checks that an element missing from the model
 * is not created.
 */
#include "shell/control_states.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/ui_recorder.h"

namespace {

// The set is written out apart from the registry, so a row that gains or loses enabledIn makes the
// first test fail.
const std::set<std::string> kAllControls{
    "AddFiles2",      "AddFolder2",   "Properties1", "Remove1",   "Clear2",    "Rename1",
    "SelectAll1",     "UnselectAll1", "Convert2",    "Pause1",    "Stop2",     "bt_dvdopen",
    "bt_ifo",         "bt_remove",    "bt_clear",    "bt_chapte", "bt_set",    "bt_back",
    "bt_play",        "bt_next",      "bt_playstop", "bt_cut",    "bt_images", "bt_start",
    "Bt_Convertstop", "bt_pause"};

// The model holds every refreshed control and both seek bars, so each find in the case loop
// returns an element.
UiModel modelWithEverything() {
  UiModel ui;
  for (const std::string& name : kAllControls) ui.add(name);
  ui.add("play_bar");
  ui.add("cut_play_bar");
  return ui;
}

}  // namespace

TEST(ControlStates, TheRefreshCoversExactlyTheTwentySixControls) {
  const std::set<std::string> names(controlStateNames().begin(), controlStateNames().end());
  EXPECT_EQ(names, kAllControls);
}

// Each situation lists the controls it enables; every other control must be disabled.
TEST(ControlStates, EachSituationEnablesItsOwnCommandsAndNothingElse) {
  // Facts are given in field order: rowCount, hasSelection, previewActive, converting, adding;
  // where adding is omitted it stays false.
  struct Case {
    const char* name;
    ControlFacts facts;
    std::set<std::string> enabled;
    bool seekBars;
  } cases[] = {
      {"empty list",
       {0, false, false, false},
       {"AddFiles2", "AddFolder2", "bt_dvdopen", "bt_ifo"},
       false},
      // The properties button stays usable without a selection, its menu entry does not.
      {"rows, no selection",
       {3, false, false, false},
       {"AddFiles2", "AddFolder2", "Clear2", "SelectAll1", "UnselectAll1", "Convert2", "bt_dvdopen",
        "bt_ifo", "bt_clear", "bt_chapte", "bt_set", "bt_start"},
       false},
      {"selection",
       {3, true, false, false},
       {"AddFiles2", "AddFolder2", "Properties1", "Remove1", "Clear2", "Rename1", "SelectAll1",
        "UnselectAll1", "Convert2", "bt_dvdopen", "bt_ifo", "bt_remove", "bt_clear", "bt_chapte",
        "bt_set", "bt_play", "bt_cut", "bt_start"},
       false},
      {"preview", {3, true, true, false}, {"bt_back", "bt_next", "bt_playstop", "bt_images"}, true},
      {"conversion",
       {3, true, false, true},
       {"Pause1", "Stop2", "Bt_Convertstop", "bt_pause"},
       false},
      {"conversion, empty list",
       {0, false, false, true},
       {"Pause1", "Stop2", "Bt_Convertstop", "bt_pause"},
       false},
      // An intake can only be stopped; it outweighs a preview, and a batch outweighs it.
      {"adding", {3, true, false, false, true}, {"Stop2", "Bt_Convertstop"}, false},
      {"adding, empty list", {0, false, false, false, true}, {"Stop2", "Bt_Convertstop"}, false},
      {"adding during a preview", {3, true, true, false, true}, {"Stop2", "Bt_Convertstop"}, false},
      {"conversion and adding",
       {3, true, false, true, true},
       {"Pause1", "Stop2", "Bt_Convertstop", "bt_pause"},
       false},
  };
  // Each case starts from a fresh model, so no flag can come from an earlier case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UiModel ui = modelWithEverything();
    applySituation(ui, situationOf(c.facts));
    for (const std::string& name : kAllControls) {
      // This checks both ways: a listed control must be enabled and every unlisted one disabled.
      EXPECT_EQ(ui.find(name)->enabled, c.enabled.contains(name)) << name;
    }
    EXPECT_EQ(ui.find("play_bar")->visible, c.seekBars);
    EXPECT_EQ(ui.find("cut_play_bar")->visible, c.seekBars);
  }
}

TEST(ControlStates, StopPreviewHidesTheSeekBarsAgainAndTellsTheViewAndSkipsAbsentElements) {
  UiModel ui;
  ui.add("play_bar");
  UiRecorder recorder(ui);
  // previewActive is set and nothing outweighs it, so the situation is kInPreview and the bar
  // shows.
  applySituation(ui, situationOf({2, true, true, false}));
  EXPECT_TRUE(ui.find("play_bar")->visible);
  // Cleared so that only the changes made by the second refresh are counted.
  recorder.clear();
  // With a selection and no preview the situation is kInSelection, which is not kInPreview, so the
  // bar is hidden.
  applySituation(ui, situationOf({2, true, false, false}));
  EXPECT_FALSE(ui.find("play_bar")->visible);
  EXPECT_GE(recorder.changes("play_bar"), 1) << "the view never heard that the bar went away";
  // bt_start was never added, and applySituation must not add it while updating by name.
  EXPECT_FALSE(ui.has("bt_start"));
}
