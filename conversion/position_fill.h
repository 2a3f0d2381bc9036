#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "model/ui_model.h"

/// Full-scale width of a position fill when the layout gives none.
inline constexpr int kDefaultFillWidth = 263;

/// A position fill of the skin ("convertpos"): a bar that grows from its start rectangle to
/// `fullWidth` pixels as a progress value goes from 0 to 10000.
struct PositionFill {
  explicit PositionFill(std::string elementName) : element(std::move(elementName)) {}

  std::string element;                ///< the skin element that shows the fill
  int fullWidth = kDefaultFillWidth;  ///< the layout's full-scale width
  /// The element's rectangle taken when the skin was set up; when unset, the element's bounds
  /// at the first showing are taken instead.
  std::optional<Rect> start;

  /// Shows `value` (hundredths of a percent) in the element; nothing when the skin lacks it.
  void show(UiModel& ui, int32_t value);
};
