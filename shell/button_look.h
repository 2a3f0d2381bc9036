#pragma once

#include <string_view>

#include "model/palette.h"

/// The icons of the image buttons, each a small drawing of lines and shapes.
enum class Glyph {
  Plus,        ///< add files
  FolderPlus,  ///< add a folder
  Minus,       ///< remove
  Clear,       ///< clear the list: list lines with an X
  Info,        ///< properties: "i" in a circle
  Gear,        ///< settings
  Back,        ///< previous: two triangles pointing left
  Play,        ///< play triangle
  Next,        ///< triangle and bar
  Stop,        ///< square
  Scissors,    ///< trim
  Camera,      ///< snapshot
  Globe,       ///< web site
  Pause,       ///< two bars
};

/// How an image button's bitmaps are drawn; their size is the button's designed size.
struct ButtonFace {
  std::string_view label;  ///< text below the icon; empty for an icon-only button
  Glyph glyph = Glyph::Plus;
  Rgb iconColor = kText;      ///< colour of the icon when the button is enabled
  bool accentFilled = false;  ///< the main action: a face in the accent colour, white on it
};
