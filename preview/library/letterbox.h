#pragma once

/// A rectangle of the panel, in pixels.
struct PanelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const PanelRect&) const = default;
};

/// Where a picture whose shape is `displayAspect` (width / height as shown) lands in a panel:
/// as large as fits, aspect kept, centred, at least one pixel each way.
PanelRect letterbox(double displayAspect, int panelWidth, int panelHeight);
