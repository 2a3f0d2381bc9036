/*
 * Opens folders and addresses through a detached xdg-open, turns its exit status into an outcome
 * for the caller's call-back, and shuts the machine down after a countdown box. openFolder ignores
 * the window state; like openUrl, it goes through runOpener. The exit call-back holds the alive_
 * token only weakly, so it stays silent once the shell is destroyed.
 */
#include "app/desktop_shell.h"

#include <utility>

#include "app/shutdown_countdown.h"
#include "platform/power_off.h"

namespace {

constexpr int kCountdownSeconds = 30;
constexpr const char* kOpener = "xdg-open";

/// What xdg-open's exit status says of the opening.
OpenOutcome openerOutcome(int exitCode) {
  // Statuses 1 to 4 get their own explanations. Any other status, for example 7, is reported by
  // number as "xdg-open ended with status 7".
  switch (exitCode) {
    case 0:
      return {};
    case 1:
      return std::unexpected(Problem{"", "xdg-open did not understand it"});
    case 2:
      return std::unexpected(Problem{"", "it does not exist"});
    case 3:
      return std::unexpected(Problem{"", "no program on this desktop handles it"});
    case 4:
      return std::unexpected(Problem{"", "the program meant for it failed"});
    default:
      return std::unexpected(Problem{"", "xdg-open ended with status " + std::to_string(exitCode)});
  }
}

}  // namespace

void DesktopShell::openFolder(const std::string& folder, WindowState, OpenDone done) {
  runOpener(folder, std::move(done));
}

void DesktopShell::openUrl(const std::string& url, OpenDone done) {
  runOpener(url, std::move(done));
}

void DesktopShell::runOpener(const std::string& target, OpenDone done) {
  // The opener lives on after this program: the browser it starts may be its child, and
  // closing the converter must not close the browser.
  const std::expected<void, Problem> started =
      processes_.startDetached(ProcessOptions{{kOpener, target}, {}, false},
                               [alive = std::weak_ptr<bool>(alive_), done](int exitCode) {
                                 if (alive.expired() || !done) return;
                                 done(openerOutcome(exitCode));
                               });
  // If the start fails no exit will follow, so done hears the process seam's problem at once. A
  // missing done is allowed both here and in the exit call-back.
  if (!started && done) done(std::unexpected(started.error()));
}

bool DesktopShell::shutDown() {
  ShutdownCountdown box(parent_, kCountdownSeconds);
  box.exec();
  // A countdown that was not agreed to returns true without running powerOff. Otherwise the result
  // is whether powerOff succeeded.
  if (!box.shutDownAgreed()) return true;
  return powerOff(processes_).has_value();
}
