#pragma once

#include "shell/ui_model.h"

/// The four facts the enabled states of the commands depend on.
struct ControlFacts {
  int rowCount = 0;
  bool hasSelection = false;
  bool previewActive = false;
  bool converting = false;
};

/// The control-state refresh: derives the enabled state of the eleven menu entries and fifteen
/// image buttons and the visibility of the two seek bars from the facts. Elements the model
/// does not hold are skipped.
void applyControlStates(UiModel& ui, const ControlFacts& facts);
