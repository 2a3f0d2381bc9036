#include "model/time_text.h"
#include "shell/command_handlers.h"
#include "shell/main_window.h"

void runPreview(Tfm_main& window, CommandArgument action) {
  (window.player().*std::get<PreviewAction>(action))();
}

void saveStillImage(Tfm_main& window, CommandArgument) {
  if (!window.preview.active) return;
  // The picture on the panel, to the millisecond: the time text runs behind it while playing.
  window.session().takeSnapshot(outputFolderText(window), window.preview.currentIndex,
                                secondsText(PreviewController::position()));
}
