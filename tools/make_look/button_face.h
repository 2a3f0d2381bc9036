#pragma once

#include <QImage>

#include <array>
#include <string_view>

#include "model/palette.h"
#include "shell/button_look.h"

/// One set of an image button's bitmaps: named after it, with its size and face.
struct ButtonDesign {
  std::string_view name;  ///< base name of the bitmaps, "images/<name>.bmp"
  int width = 0;          ///< pixels
  int height = 0;         ///< pixels
  ButtonFace face;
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
