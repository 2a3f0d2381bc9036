#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <functional>
#include <map>

#include "platform/notifier.h"

/// Notifications through the desktop's notification service (org.freedesktop.Notifications)
/// on a message bus. Calls are asynchronous: a bus without the service costs the window
/// nothing, and the notification is simply not shown.
class DbusNotifier : public QObject, public Notifier {
  Q_OBJECT

 public:
  /// `bus` is the session bus in the program; `appName` names the program in the notification.
  DbusNotifier(QDBusConnection bus, QString appName);

  void notify(const std::string& summary, const std::string& body,
              std::function<void()> onShow) override;

 private slots:
  void actionInvoked(uint id, const QString& key);

 private:
  QDBusConnection bus_;
  QString appName_;
  /// The "Show" call-backs of the notifications the service numbered, by their numbers.
  std::map<uint, std::function<void()>> shown_;
};
