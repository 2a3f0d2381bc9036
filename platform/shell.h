#pragma once

#include <string>

/// How a shown window starts.
enum class WindowState { Normal, Maximised, Hidden };

/// What the program asks of the desktop: open folders and addresses, shut the machine down.
class Shell {
 public:
  virtual ~Shell() = default;
  /// Opens a folder for the user (xdg-open); false when that could not be started.
  virtual bool openFolder(const std::string& folder, WindowState state) = 0;
  /// Opens a web or file:// address with the default program.
  virtual bool openUrl(const std::string& url) = 0;
  /// Shuts the computer down at once (systemctl poweroff).
  virtual bool shutDown() = 0;
};
