/*
 * Turns the window's facts into one situation bit and enables each control whose registry row
 * lists that bit. The set of refreshed controls is fixed at compile time: the rows that carry
 * enabledIn, in registry order. situationOf picks the bit, and applySituation then writes every
 * such control's enabled flag and the seek bars' visibility.
 */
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

}  // namespace

std::span<const std::string_view> controlStateNames() {
  return kNames;
}

Situations situationOf(const ControlFacts& facts) {
  // The order of the checks is the precedence, so converting and adding together give
  // kInConversion.
  if (facts.converting) return kInConversion;
  if (facts.adding) return kInAdding;
  if (facts.previewActive) return kInPreview;
  if (facts.rowCount == 0) return kInEmptyList;
  return facts.hasSelection ? kInSelection : kInNoSelection;
}

void applySituation(UiModel& ui, Situations situation) {
  for (const ControlRow* row : kRefreshed) {
    // Stop2 lists kInConversion | kInAdding, so situation kInAdding leaves a nonzero AND and
    // enables it.
    const bool enabled = (*row->enabledIn & situation) != 0;
    ui.update(std::string(row->name), [enabled](UiElement& element) { element.enabled = enabled; });
  }
  const bool seekBars = situation == kInPreview;
  for (const char* bar : {"play_bar", "cut_play_bar"}) {
    ui.update(bar, [seekBars](UiElement& element) { element.visible = seekBars; });
  }
}
