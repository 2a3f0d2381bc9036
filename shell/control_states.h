#pragma once

#include <span>
#include <string_view>

#include "model/ui_model.h"
#include "shell/control_registry.h"

/// The facts the enabled states of the commands depend on.
struct ControlFacts {
  int rowCount = 0;
  bool hasSelection = false;
  bool previewActive = false;
  bool converting = false;
  bool adding = false;  ///< an intake of sources runs
};

/// The menu entries and image buttons whose enabled state the refresh sets (the control
/// registry's rows that list their situations), in the order it sets them.
std::span<const std::string_view> controlStateNames();

/// The one situation the facts put the commands in: a conversion outweighs an intake, an
/// intake a preview, and a preview the state of the list.
Situations situationOf(const ControlFacts& facts);

/// Enables exactly the eleven menu entries and fifteen image buttons that list `situation`, and
/// shows the two seek bars in a preview only. Elements the model does not hold are skipped.
void applySituation(UiModel& ui, Situations situation);
