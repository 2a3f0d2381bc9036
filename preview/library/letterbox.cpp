/*
 * Fits a picture's shape inside the panel by shrinking one side.
 */
#include "preview/library/letterbox.h"

#include <algorithm>
#include <cmath>

PanelRect letterbox(double displayAspect, int panelWidth, int panelHeight) {
  PanelRect rect{0, 0, panelWidth, panelHeight};
  // A NaN or non-positive aspect, or an empty panel, gives the whole panel.
  if (!(displayAspect > 0) || panelWidth <= 0 || panelHeight <= 0) return rect;
  const double panelAspect = static_cast<double>(panelWidth) / panelHeight;
  // A wider panel keeps its height: a 1920x1080 panel with aspect 4/3 gives width 1440 at x 240.
  if (panelAspect > displayAspect) {
    rect.width =
        std::clamp(static_cast<int>(std::lround(panelHeight * displayAspect)), 1, panelWidth);
  } else {
    rect.height =
        std::clamp(static_cast<int>(std::lround(panelWidth / displayAspect)), 1, panelHeight);
  }
  rect.x = (panelWidth - rect.width) / 2;
  rect.y = (panelHeight - rect.height) / 2;
  return rect;
}
