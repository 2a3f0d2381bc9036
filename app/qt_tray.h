#pragma once

#include <QSystemTrayIcon>
#include <QWidget>
#include <functional>

#include "platform/tray.h"

/// The notification-area icon standing for the hidden window; where the desktop has no
/// notification area, the window is minimised instead.
class QtTray : public Tray {
 public:
  explicit QtTray(const QIcon& icon);

  /// The window the icon stands for, and what a left click on the icon does. Until a window
  /// is attached the tray does nothing.
  void attach(QWidget& window, std::function<void()> onLeftClick);

  void showIconAndHideWindow() override;
  void showWindowAndRemoveIcon() override;

 private:
  QWidget* window_ = nullptr;
  QSystemTrayIcon icon_;
};
