/*
 * Sets a skin fill's width from fillWidth for a progress value, keeping the first rectangle seen
 * so that each call scales from it.
 */
#include "conversion/position_fill.h"

#include "conversion/progress_scale.h"

void PositionFill::show(UiModel& ui, int32_t value) {
  const UiElement* fill = ui.find(element);
  if (fill == nullptr) return;
  if (!start) start = fill->bounds.value_or(Rect{});
  Rect bounds = *start;
  bounds.width = static_cast<int>(fillWidth(value, fullWidth));
  ui.update(element, [&bounds](UiElement& shown) { shown.bounds = bounds; });
}
