#pragma once

#include <span>
#include <string_view>

#include "model/ui_model.h"

/// The four facts the enabled states of the commands depend on.
struct ControlFacts {
  int rowCount = 0;
  bool hasSelection = false;
  bool previewActive = false;
  bool converting = false;
};

/// The menu entries and image buttons whose enabled state the refresh sets (the control
/// registry's rows that list their situations), in the order it sets them.
std::span<const std::string_view> controlStateNames();

/// The control-state refresh: derives the enabled state of the eleven menu entries and fifteen
/// image buttons and the visibility of the two seek bars from the facts. Elements the model
/// does not hold are skipped.
void applyControlStates(UiModel& ui, const ControlFacts& facts);
