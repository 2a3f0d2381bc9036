#pragma once

#include <expected>
#include <functional>
#include <string>

#include "model/problem.h"
#include "platform/prompter.h"

/// How a shown window starts.
enum class WindowState { Normal, Maximised, Hidden };

/// Whether the desktop opened what it was asked to open; why not, when it did not.
using OpenOutcome = std::expected<void, Problem>;

/// Told once, on the user-interface thread, how an opening ended.
using OpenDone = std::function<void(const OpenOutcome& outcome)>;

/// What the program asks of the desktop: open folders and addresses, shut the machine down.
class Shell {
 public:
  virtual ~Shell() = default;
  /// Opens a folder for the user. `done` learns the outcome when the opener has ended (the
  /// window goes on meanwhile), or at once when it cannot be started.
  virtual void openFolder(const std::string& folder, WindowState state, OpenDone done) = 0;
  /// Opens a web or file:// address with the default program; `done` as for a folder.
  virtual void openUrl(const std::string& url, OpenDone done) = 0;
  /// Shuts the computer down at once (systemctl poweroff).
  virtual bool shutDown() = 0;
};

/// The box text of an opening that failed: "No program could open <target>: <why>."
std::string openFailureText(const std::string& target, const Problem& why);

/// The `done` of an opening whose failure shows one error box naming `target` and the reason.
/// `prompter` must outlive the opening.
OpenDone reportOpenFailure(Prompter& prompter, std::string target);
