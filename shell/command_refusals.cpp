/*
 * Two guards that warn through the prompter and answer true when a command must not run. The
 * preview is checked first, so its warning wins when both run.
 */
#include "shell/command_handlers.h"
#include "shell/main_window.h"

bool refusedDuringBatch(Tfm_main& window) {
  if (!window.batch.converting) return false;
  window.seams().prompter.warning(window.texts().text(kConversionRunningText));
  return true;
}

bool refusedDuringPreviewOrBatch(Tfm_main& window) {
  if (!window.preview.active) return refusedDuringBatch(window);
  window.seams().prompter.warning(window.texts().text(kPreviewActiveText));
  return true;
}
