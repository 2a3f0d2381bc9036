#pragma once

#include <vector>

#include "shell/control_registry.h"
#include "tools/make_look/button_face.h"

/// Every image button of the main window, at the size of its designed place, and the faces the
/// pause button takes while a batch is halted.
inline std::vector<ButtonDesign> buttonDesigns() {
  std::vector<ButtonDesign> designs;
  for (const ControlRow& row : kControlRegistry) {
    if (row.kind != ControlKind::ImageButton) continue;
    designs.push_back({row.name, row.designed->width, row.designed->height, row.face});
    if (row.action == Action::Pause) {
      designs.push_back({kContinueFaces, row.designed->width, row.designed->height, kContinueFace});
    }
  }
  return designs;
}
