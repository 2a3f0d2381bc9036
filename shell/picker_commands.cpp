#include "shell/command_handlers.h"
#include "shell/edition.h"
#include "shell/main_window.h"

void openProfilePicker(Tfm_main& window, CommandArgument) {
  if (refusedDuringBatch(window)) return;
  // The brand edition shows the picker where the preview panel is.
  if (!window.preview.active && editionFor(window.paths().executableName).brand) {
    window.ui.update(kPreviewPanel, [](UiElement& element) { element.visible = false; });
  }
  window.picker.open(window.currentProfile.previousNumber);
}
