#include "app/desktop_shell.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace {

constexpr int kCountdownSeconds = 30;

QString countdownText(int seconds) {
  return QString("The conversion has finished. The computer shuts down in %1 seconds.")
      .arg(seconds);
}

}  // namespace

bool DesktopShell::openFolder(const std::string& folder, WindowState) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
}

bool DesktopShell::openUrl(const std::string& url) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

bool DesktopShell::shutDown() {
  QMessageBox box(QMessageBox::Warning, "Video Converter", countdownText(kCountdownSeconds),
                  QMessageBox::Cancel, parent_);
  box.setObjectName("shutdownCountdown");
  QPushButton* now = box.addButton("Shut Down Now", QMessageBox::AcceptRole);
  int left = kCountdownSeconds;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, &box, [&] {
    --left;
    box.setText(countdownText(left));
    if (left <= 0) box.done(QMessageBox::AcceptRole);
  });
  tick.start(1000);
  box.exec();
  const bool cancelled = box.clickedButton() != nullptr && box.clickedButton() != now;
  if (cancelled) return true;
  return QProcess::startDetached("systemctl", {"poweroff"});
}
