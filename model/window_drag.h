#pragma once

#include <optional>

/// A point in screen or window pixels.
struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

/// The title image `img_name` doubles as the window's drag handle: pressing the left button on
/// it records the press point (in the image's coordinates); moving with the button held moves the
/// window by the distance from that point; releasing ends the drag.
struct WindowDrag {
  bool pressed = false;
  Point press;

  /// Left button pressed at (x, y) of the handle; other buttons do nothing.
  void mouseDown(bool leftButton, Point at) {
    if (!leftButton) return;
    pressed = true;
    press = at;
  }

  /// The window's new top-left corner for a move to `at` while `leftHeld`, or nothing when no
  /// drag is under way. The window keeps its size.
  std::optional<Point> mouseMove(bool leftHeld, Point at, Point windowTopLeft) const {
    if (!pressed || !leftHeld) return std::nullopt;
    return Point{windowTopLeft.x + at.x - press.x, windowTopLeft.y + at.y - press.y};
  }

  void mouseUp() { pressed = false; }
};
