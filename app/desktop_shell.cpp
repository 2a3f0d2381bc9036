#include "app/desktop_shell.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/shutdown_countdown.h"
#include "platform/power_off.h"

namespace {

constexpr int kCountdownSeconds = 30;

}  // namespace

bool DesktopShell::openFolder(const std::string& folder, WindowState) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
}

bool DesktopShell::openUrl(const std::string& url) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

bool DesktopShell::shutDown() {
  ShutdownCountdown box(parent_, kCountdownSeconds);
  box.exec();
  if (!box.shutDownAgreed()) return true;
  return powerOff(processes_).has_value();
}
