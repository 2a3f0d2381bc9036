#include "shell/control_states.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "shell/control_registry.h"

namespace {

constexpr bool isRefreshed(const ControlRow& row) {
  return row.enabledIn.has_value();
}

/// The refreshed controls in registry order: menu entries, then image buttons.
constexpr auto kRefreshed = [] {
  std::array<const ControlRow*, std::ranges::count_if(kControlRegistry, isRefreshed)> rows{};
  size_t next = 0;
  for (const ControlRow& row : kControlRegistry) {
    if (isRefreshed(row)) rows[next++] = &row;
  }
  return rows;
}();

constexpr auto kNames = [] {
  std::array<std::string_view, kRefreshed.size()> names{};
  std::ranges::transform(kRefreshed, names.begin(), &ControlRow::name);
  return names;
}();

/// Enables exactly the controls that list `situation`; the seek bars show in a preview only.
void applySituation(UiModel& ui, Situations situation) {
  for (const ControlRow* row : kRefreshed) {
    const bool enabled = (*row->enabledIn & situation) != 0;
    ui.update(std::string(row->name), [enabled](UiElement& element) { element.enabled = enabled; });
  }
  const bool seekBars = situation == kInPreview;
  for (const char* bar : {"play_bar", "cut_play_bar"}) {
    ui.update(bar, [seekBars](UiElement& element) { element.visible = seekBars; });
  }
}

}  // namespace

std::span<const std::string_view> controlStateNames() {
  return kNames;
}

void applyControlStates(UiModel& ui, const ControlFacts& facts) {
  if (facts.rowCount == 0) {
    applySituation(ui, kInEmptyList);
  } else if (!facts.hasSelection) {
    applySituation(ui, kInNoSelection);
  } else {
    applySituation(ui, kInSelection);
  }
  if (facts.previewActive) applySituation(ui, kInPreview);
  if (facts.converting) applySituation(ui, kInConversion);
}
