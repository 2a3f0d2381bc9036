#pragma once

#include <string>

#include "shell/layout_file.h"

/// What the core asks of the window that shows it.
struct ViewRequest {
  enum class Kind { Close, Minimise, PopUp, OpenTrimWindow, CloseTrimWindow };
  Kind kind = Kind::Close;
  std::string menu;    ///< the pop-up menu to open, for PopUp
  PopupOffset offset;  ///< where it opens, from the main window's top-left corner
};
