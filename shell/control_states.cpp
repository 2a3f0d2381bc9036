#include "shell/control_states.h"

#include <array>
#include <string_view>

namespace {

/// Menu entries, then image buttons, in the order they are set.
constexpr std::array<std::string_view, 26> kControls{
    "AddFiles2",      "AddFolder2",   "Properties1", "Remove1",   "Clear2",    "Rename1",
    "SelectAll1",     "UnselectAll1", "Convert2",    "Pause1",    "Stop2",     "bt_dvdopen",
    "bt_ifo",         "bt_remove",    "bt_clear",    "bt_chapte", "bt_set",    "bt_back",
    "bt_play",        "bt_next",      "bt_playstop", "bt_cut",    "bt_images", "bt_start",
    "Bt_Convertstop", "bt_pause"};

/// One row of the state table: a digit per control in kControls order, then the seek bars.
struct StateRow {
  std::string_view controls;
  bool seekBars;
};

constexpr StateRow kEmptyList{
    "11000000000"
    "110000000000000",
    false};
constexpr StateRow kNoSelection{
    "11001011100"
    "110111000000100",
    false};
constexpr StateRow kSelection{
    "11111111100"
    "111111010010100",
    false};
constexpr StateRow kPreview{
    "00000000000"
    "000000101101000",
    true};
constexpr StateRow kConversion{
    "00000000011"
    "000000000000011",
    false};

void applyRow(UiModel& ui, const StateRow& row) {
  for (size_t i = 0; i < kControls.size(); ++i) {
    const bool enabled = row.controls[i] == '1';
    ui.update(std::string(kControls[i]),
              [enabled](UiElement& element) { element.enabled = enabled; });
  }
  for (const char* bar : {"play_bar", "cut_play_bar"}) {
    ui.update(bar, [&row](UiElement& element) { element.visible = row.seekBars; });
  }
}

}  // namespace

std::span<const std::string_view> controlStateNames() {
  return kControls;
}

void applyControlStates(UiModel& ui, const ControlFacts& facts) {
  if (facts.rowCount == 0) {
    applyRow(ui, kEmptyList);
  } else if (!facts.hasSelection) {
    applyRow(ui, kNoSelection);
  } else {
    applyRow(ui, kSelection);
  }
  if (facts.previewActive) applyRow(ui, kPreview);
  if (facts.converting) applyRow(ui, kConversion);
}
