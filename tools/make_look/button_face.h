#pragma once

#include <QImage>

#include <array>
#include <string_view>

#include "model/palette.h"
#include "tools/make_look/glyphs.h"

/// How one image button looks: its bitmaps are named after it and have its size.
struct ButtonDesign {
  std::string_view name;   ///< base name of the bitmaps, "images/<name>.bmp"
  int width = 0;           ///< pixels
  int height = 0;          ///< pixels
  std::string_view label;  ///< text below the icon; empty for an icon-only button
  Glyph glyph = Glyph::Plus;
  Rgb iconColor = 0;          ///< colour of the icon when the button is enabled
  bool accentFilled = false;  ///< the main action: a face in the accent colour, white on it
};

/// The three states each image button has a bitmap for.
enum class ButtonState { Normal, Hover, Disabled };

/// Every state, in the order the bitmaps are written.
inline constexpr std::array kButtonStates{ButtonState::Normal, ButtonState::Hover,
                                          ButtonState::Disabled};

/// What the window appends to a button's name to find the bitmap of a state: "", "on", "D".
std::string_view stateSuffix(ButtonState state);

/// The bitmap of `design` in `state`: 24-bit colour, the window's surface around a rounded
/// face with a 1-pixel outline, the icon, and the label below it.
QImage paintButton(const ButtonDesign& design, ButtonState state);
