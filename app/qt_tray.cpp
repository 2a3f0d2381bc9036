/*
 * Swaps the window for the tray icon and back again. Both swaps do nothing until attach has given
 * a window.
 */
#include "app/qt_tray.h"

QtTray::QtTray(const QIcon& icon) : icon_(icon) {
  icon_.setToolTip("Video Converter");
}

void QtTray::attach(QWidget& window, std::function<void()> onLeftClick) {
  window_ = &window;
  QObject::connect(&icon_, &QSystemTrayIcon::activated,
                   [onLeftClick = std::move(onLeftClick)](QSystemTrayIcon::ActivationReason why) {
                     // Only a plain click runs the callback; double and middle clicks are ignored.
                     if (why == QSystemTrayIcon::Trigger) onLeftClick();
                   });
}

void QtTray::showIconAndHideWindow() {
  if (window_ == nullptr) return;
  // With no notification area the window is minimised instead, so it stays reachable.
  if (!QSystemTrayIcon::isSystemTrayAvailable()) {
    window_->showMinimized();
    return;
  }
  icon_.show();
  window_->hide();
}

void QtTray::showWindowAndRemoveIcon() {
  if (window_ == nullptr) return;
  icon_.hide();
  window_->showNormal();
  window_->raise();
  window_->activateWindow();
}
