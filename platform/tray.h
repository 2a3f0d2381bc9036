#pragma once

/// The notification-area icon that stands for the hidden main window.
class Tray {
 public:
  virtual ~Tray() = default;
  /// Shows the icon and hides the main window (where no tray exists: minimises the window).
  virtual void showIconAndHideWindow() = 0;
  /// Shows the main window again and removes the icon.
  virtual void showWindowAndRemoveIcon() = 0;
};
