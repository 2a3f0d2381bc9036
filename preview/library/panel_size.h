#pragma once

#include <functional>

/// The size pictures are drawn at; zero when nothing is drawn.
struct PanelSize {
  int width = 0;
  int height = 0;

  bool drawn() const { return width > 0 && height > 0; }
};

/// Tells the current panel size; asked for every picture, from the decoding thread.
using PanelSizeSource = std::function<PanelSize()>;
