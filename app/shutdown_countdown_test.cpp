// The countdown before a shutdown: nothing but a click on "Shut Down Now" or the end of the
// countdown may switch the machine off.

#include <QPushButton>
#include <QtTest>

#include "app/shutdown_countdown.h"

class ShutdownCountdownTest : public QObject {
  Q_OBJECT

 private:
  static QPushButton* button(ShutdownCountdown& box, const QString& caption) {
    for (QAbstractButton* candidate : box.buttons()) {
      if (candidate->text().remove('&') == caption) return qobject_cast<QPushButton*>(candidate);
    }
    return nullptr;
  }

 private slots:
  void cancelIsTheDefaultAndHoldsTheFocus() {
    ShutdownCountdown box(nullptr, 30);
    box.open();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QPushButton* cancel = button(box, "Cancel");
    QVERIFY(cancel != nullptr);
    QCOMPARE(box.defaultButton(), cancel);
    QTRY_COMPARE(QApplication::focusWidget(), cancel);
  }

  void keysCancel_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
  }

  void keysCancel() {
    QFETCH(int, key);
    ShutdownCountdown box(nullptr, 30);
    box.open();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTRY_VERIFY(QApplication::focusWidget() != nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QTRY_VERIFY(!box.isVisible());
    QVERIFY(!box.shutDownAgreed());
  }

  void closingTheBoxCancels() {
    ShutdownCountdown box(nullptr, 30);
    box.open();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.close();
    QVERIFY(!box.shutDownAgreed());
  }

  void aClickOnShutDownNowAgrees() {
    ShutdownCountdown box(nullptr, 30);
    box.open();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QPushButton* now = button(box, "Shut Down Now");
    QVERIFY(now != nullptr);
    QTest::mouseClick(now, Qt::LeftButton);
    QTRY_VERIFY(!box.isVisible());
    QVERIFY(box.shutDownAgreed());
  }

  void theEndOfTheCountdownAgrees() {
    ShutdownCountdown box(nullptr, 2);
    box.open();
    QTRY_VERIFY(box.text().contains("in 1 seconds"));
    QVERIFY(box.isVisible());
    QVERIFY(!box.shutDownAgreed());
    QTRY_VERIFY(!box.isVisible());
    QVERIFY(box.shutDownAgreed());
  }
};

QTEST_MAIN(ShutdownCountdownTest)
#include "shutdown_countdown_test.moc"
