/*
 * Command handlers that open, drive and close the trim window; opening is refused during a preview
 * or batch, and closing stops the player before asking the view to close.
 */
#include "shell/command_handlers.h"
#include "shell/main_window.h"

void openTrimWindow(Tfm_main& window, CommandArgument) {
  if (refusedDuringPreviewOrBatch(window)) return;
  window.viewRequests.notify(ViewRequest{ViewRequest::Kind::OpenTrimWindow, {}, {}});
}

void refuseTrim(Tfm_main& window, CommandArgument) {
  refusedDuringPreviewOrBatch(window);
}

void runTrimWindow(Tfm_main& window, CommandArgument action) {
  (window.trimWindow().*std::get<TrimAction>(action))();
}

void closeTrimWindow(Tfm_main& window, CommandArgument) {
  window.player().stop();
  window.viewRequests.notify(ViewRequest{ViewRequest::Kind::CloseTrimWindow, {}, {}});
}
