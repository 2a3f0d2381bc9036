/*
 * Window commands: requestOfView passes the request kind held in the argument on to the view,
 * closing stops an active preview first, and running in the background hands the window to the
 * tray.
 */
#include "shell/command_handlers.h"
#include "shell/main_window.h"

void requestOfView(Tfm_main& window, CommandArgument kind) {
  window.viewRequests.notify(ViewRequest{std::get<ViewRequest::Kind>(kind), {}, {}});
}

void closeMainWindow(Tfm_main& window, CommandArgument) {
  if (window.preview.active) window.player().stop();
  requestOfView(window, ViewRequest::Kind::Close);
}

void runInBackground(Tfm_main& window, CommandArgument) {
  window.seams().tray.showIconAndHideWindow();
}

void doNothing(Tfm_main&, CommandArgument) {}
