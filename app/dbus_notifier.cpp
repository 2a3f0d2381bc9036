/*
 * Sends notifications to the org.freedesktop.Notifications service without waiting, and keeps each
 * one's "Show" call-back under the number the service gives it. The constructor subscribes to the
 * service's ActionInvoked signal. notify queues a Notify call, and a valid reply files the
 * call-back under its number. actionInvoked runs and forgets the call-back when the default action
 * of a known number arrives.
 */
#include "app/dbus_notifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
/// The action a click on the notification's body runs.
const QString kDefaultAction = QStringLiteral("default");
/// The service's own choice of how long the notification stays.
constexpr int kServerTimeout = -1;

}  // namespace

DbusNotifier::DbusNotifier(QDBusConnection bus, QString appName)
    : bus_(std::move(bus)), appName_(std::move(appName)) {
  bus_.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
               SLOT(actionInvoked(uint, QString)));
}

void DbusNotifier::notify(const std::string& summary, const std::string& body,
                          std::function<void()> onShow) {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Notify");
  // Arguments in Notify's order: the app name, replaces-id 0 for a new notification, the app name
  // again as the icon, summary, body, actions as key/label pairs (so the "Show" button sends
  // "default"), empty hints and the timeout.
  call << appName_ << uint(0) << appName_ << QString::fromStdString(summary)
       << QString::fromStdString(body) << QStringList{kDefaultAction, QStringLiteral("Show")}
       << QVariantMap{} << kServerTimeout;
  // The watcher is parented to the notifier, and the reply handler frees it once the answer
  // arrives.
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, onShow = std::move(onShow)](QDBusPendingCallWatcher* finished) {
            const QDBusPendingReply<uint> reply = *finished;
            // No service, or one that refused: nothing is shown and nothing waits for it.
            if (reply.isValid()) shown_[reply.value()] = onShow;
            finished->deleteLater();
          });
}

void DbusNotifier::actionInvoked(uint id, const QString& key) {
  const auto found = shown_.find(id);
  if (found == shown_.end() || key != kDefaultAction) return;
  // The entry is copied and erased before the call-back runs, so each number's call-back runs at
  // most once, and a repeated signal finds nothing.
  const std::function<void()> onShow = found->second;
  shown_.erase(found);
  onShow();
}
