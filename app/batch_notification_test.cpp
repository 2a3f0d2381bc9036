// The desktop notification at a batch's end, sent over D-Bus to a fake notification service on
// a private bus, from the real window converting a generated clip on the offscreen platform.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QIcon>
#include <QMenu>
#include <QtTest>
#include <memory>

#include "app/dbus_notifier.h"
#include "app/main_view.h"
#include "app/qt_dispatcher.h"
#include "app/qt_tray.h"
#include "platform/preview_engine.h"
#include "platform/system_files.h"
#include "platform/system_processes.h"
#include "tests/support/fake_seams.h"
#include "tests/support/private_bus.h"
#include "tests/support/test_env.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

/// Stands in for the desktop's notification service: records each notification and numbers it.
class FakeNotificationService : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  struct Notification {
    QString appName;
    QString summary;
    QString body;
    QStringList actions;
  };
  QList<Notification> shown;

  /// The number the service gives the latest notification.
  uint lastId() const { return kFirstId + uint(shown.size()) - 1; }

 public slots:
  uint Notify(const QString& appName, uint /*replacesId*/, const QString& /*icon*/,
              const QString& summary, const QString& body, const QStringList& actions,
              const QVariantMap& /*hints*/, int /*timeout*/) {
    shown.append({appName, summary, body, actions});
    return lastId();
  }
  QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }

 private:
  static constexpr uint kFirstId = 41;
};

/// The real window, hidden behind the real notification icon seam, telling through the real
/// D-Bus notifier on the session bus; one generated clip of a second is in its list.
struct NotifyingWindow {
  TempFolder home;
  QtDispatcher dispatcher;
  SystemProcesses processes{dispatcher};
  SystemFiles files;
  FakeShell shell;
  FakePrompter prompter;
  FakeDialogs dialogs;
  QtTray tray{QIcon()};
  FakeTimers timers;
  NullPreviewEngine preview;
  FakeSleepInhibitor awake;
  DbusNotifier notifier{QDBusConnection::sessionBus(), QStringLiteral("videoconverter")};
  Tfm_main core{Seams{dispatcher, processes, files, shell, prompter, dialogs, tray, timers, preview,
                      awake, notifier},
                programPathsFor(stagedProgramFolder(), "videoconverter"), UserFolders{},
                Persistence::None};
  MainView view{core};

  NotifyingWindow() {
    tray.attach(view, [this] { core.TrayIconMessage(TrayMouse::LeftButtonUp); });
    view.show();
    makeClip(home.file("clip.mp4"), {"-c:v", "mpeg4", "-c:a", "aac"}, 1.0);
    core.selectProfile(104);
    dialogs.files = {home.file("clip.mp4")};
    QTest::mouseClick(view.control("bt_dvdopen"), Qt::LeftButton);
    core.ed_outputChange(home.file("out"));
  }

  /// Starts the batch and waits for its end.
  void convert() {
    QTest::mouseClick(view.control("bt_start"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!core.batch.converting, 60000);
    QCOMPARE(core.lv.cell(0, kColumnStatus), std::string("Finish"));
  }
};

}  // namespace

class BatchNotificationTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    bus_ = std::make_unique<PrivateBus>();
    // Before the first use of the session bus, which then is the private one.
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray::fromStdString(bus_->address()));
    service_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
        QString::fromStdString(bus_->address()), QStringLiteral("fake-notifications")));
    QVERIFY(service_->isConnected());
    QVERIFY(service_->registerObject(kPath, &fake_, QDBusConnection::ExportAllSlots));
    QVERIFY(service_->registerService(kService));
  }

  void init() { fake_.shown.clear(); }

  // Catches a batch that ends unseen with no word, a summary that does not count its rows, and
  // a "Show" action that leaves the window hidden.
  void aBatchThatEndsInTheBackgroundIsToldAndShowBringsTheWindowBack() {
    NotifyingWindow window;
    window.core.Skin1Click("file");
    auto* menu = qobject_cast<QMenu*>(window.view.lastPopup());
    QVERIFY(menu != nullptr);
    QAction* background = menu->findChild<QAction*>("RunBackground1");
    QVERIFY(background != nullptr);
    background->trigger();
    QTRY_VERIFY(window.view.isMinimized() || !window.view.isVisible());

    window.convert();
    if (QTest::currentTestFailed()) return;
    QTRY_COMPARE(fake_.shown.size(), 1);
    const FakeNotificationService::Notification& told = fake_.shown[0];
    QCOMPARE(told.appName, QString("videoconverter"));
    QCOMPARE(told.summary, QString("Conversion finished: 1 file"));
    QCOMPARE(told.body, QString::fromStdString("Saved in " + window.home.file("out/")));
    QCOMPARE(told.actions, QStringList({"default", "Show"}));

    invokeAction(fake_.lastId(), "default");
    QTRY_VERIFY(window.view.isVisible() && !window.view.isMinimized());
  }

  // Catches a notification shown while the user watches the window.
  void aBatchThatEndsInTheActiveWindowIsNotTold() {
    NotifyingWindow window;
    QVERIFY(QTest::qWaitForWindowActive(&window.view));
    window.convert();
    if (QTest::currentTestFailed()) return;
    // Messages from one connection arrive in order: once a later call is answered, a
    // notification sent at the batch's end would have been recorded.
    QDBusPendingCallWatcher answered(QDBusConnection::sessionBus().asyncCall(
        QDBusMessage::createMethodCall(kService, kPath, kService, "GetCapabilities")));
    QTRY_VERIFY(answered.isFinished());
    QVERIFY(!answered.isError());
    QCOMPARE(fake_.shown.size(), 0);
  }

 private:
  void invokeAction(uint id, const QString& key) {
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kService, "ActionInvoked");
    signal << id << key;
    QVERIFY(service_->send(signal));
  }

  std::unique_ptr<PrivateBus> bus_;
  std::unique_ptr<QDBusConnection> service_;
  FakeNotificationService fake_;
};

QTEST_MAIN(BatchNotificationTest)
#include "batch_notification_test.moc"
