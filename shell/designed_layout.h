#pragma once

#include <span>
#include <string_view>

#include "model/ui_model.h"
#include "model/window_drag.h"

/// Where an ordinary control of the main window sits before the layout file moves it: the
/// window as designed, which is also what a missing layout file leaves.
struct DesignedControl {
  std::string_view name;
  Rect bounds;
  bool visible = true;
};

/// The size of the main window as designed.
inline constexpr int kDesignedWindowWidth = 820;
inline constexpr int kDesignedWindowHeight = 562;

/// Where the nineteen profile panels share their top-left corner as designed.
inline constexpr Point kDesignedProfilePanelCorner{161, 108};

/// The designed places of the ordinary controls, in the 820 x 562 window, as the control
/// registry gives them.
std::span<const DesignedControl> designedControls();
