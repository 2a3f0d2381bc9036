/*
 * Gathers, at compile time, the registry rows that have a designed rectangle as name, bounds and
 * visibility, in registry order. It returns them as a span over that static array.
 */
#include "shell/designed_layout.h"

#include <algorithm>
#include <array>

#include "shell/control_registry.h"

namespace {

constexpr bool isDesigned(const ControlRow& row) {
  return row.designed.has_value();
}

constexpr auto kDesigned = [] {
  std::array<DesignedControl, std::ranges::count_if(kControlRegistry, isDesigned)> designed{};
  size_t next = 0;
  for (const ControlRow& row : kControlRegistry) {
    if (isDesigned(row)) designed[next++] = {row.name, *row.designed, row.designedVisible};
  }
  return designed;
}();

}  // namespace

std::span<const DesignedControl> designedControls() {
  return kDesigned;
}
