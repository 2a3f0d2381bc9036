// Opening pages and folders on the desktop through a stand-in `xdg-open` found on the PATH:
// whatever keeps the page from opening is told in one box that names the address and says why.

#include <QtTest>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/desktop_shell.h"
#include "app/qt_dispatcher.h"
#include "app/qt_prompter.h"
#include "platform/system_processes.h"
#include "tests/support/fake_seams.h"
#include "tests/support/test_env.h"

class DesktopShellTest : public QObject {
  Q_OBJECT

 private:
  /// A PATH of one folder that holds an `xdg-open` ending with `exitCode`, or no `xdg-open`.
  struct StandInPath {
    explicit StandInPath(std::optional<int> exitCode) : before(qgetenv("PATH")) {
      if (exitCode) {
        const std::string opener = folder.file("xdg-open");
        std::ofstream(opener) << "#!/bin/sh\nexit " << *exitCode << "\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
      }
      qputenv("PATH", QByteArray::fromStdString(folder.path().string()));
    }
    ~StandInPath() { qputenv("PATH", before); }
    StandInPath(const StandInPath&) = delete;
    StandInPath& operator=(const StandInPath&) = delete;

    TempFolder folder;
    QByteArray before;
  };

 private slots:
  void aFailedOpeningShowsOneBoxWithTheTargetAndWhy_data() {
    QTest::addColumn<int>("exitCode");  // -1: no xdg-open on the PATH
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("box");
    const QString page = "https://example.org/help";
    QTest::newRow("a page opens") << 0 << false << QString();
    QTest::newRow("a folder opens") << 0 << true << QString();
    QTest::newRow("no program for the page")
        << 3 << false
        << "No program could open " + page + ": no program on this desktop handles it.";
    QTest::newRow("the folder's program fails")
        << 4 << true << "No program could open /srv/out: the program meant for it failed.";
    QTest::newRow("no xdg-open")
        << -1 << false
        << "No program could open " + page +
               ": cannot run xdg-open: it is not installed (not on the PATH).";
  }

  void aFailedOpeningShowsOneBoxWithTheTargetAndWhy() {
    QFETCH(int, exitCode);
    QFETCH(bool, folder);
    QFETCH(QString, box);
    const StandInPath path(exitCode < 0 ? std::nullopt : std::optional<int>(exitCode));
    QtDispatcher dispatcher;
    SystemProcesses processes(dispatcher);
    DesktopShell shell(processes);
    FakePrompter prompter;
    const std::string target = folder ? "/srv/out" : "https://example.org/help";
    std::optional<OpenOutcome> told;
    OpenDone done = [&told,
                     report = reportOpenFailure(prompter, target)](const OpenOutcome& outcome) {
      told = outcome;
      report(outcome);
    };
    if (folder) {
      shell.openFolder(target, WindowState::Maximised, done);
    } else {
      shell.openUrl(target, done);
    }
    QTRY_VERIFY(told.has_value());
    QCOMPARE(told->has_value(), box.isEmpty());
    if (box.isEmpty()) {
      QVERIFY(prompter.shown.empty());
      return;
    }
    QCOMPARE(prompter.shown.size(), size_t(1));
    QCOMPARE(QString::fromStdString(prompter.shown[0].kind), QString("error"));
    QCOMPARE(QString::fromStdString(prompter.shown[0].text), box);
  }

  // Catches a box whose address cannot be selected, so the user cannot copy it to open it by
  // hand.
  void theBoxTextCanBeSelected() {
    const std::string text = "No program could open https://example.org/: no browser.";
    const std::unique_ptr<QMessageBox> box = noticeBox(nullptr, QMessageBox::Critical, text);
    QCOMPARE(box->text(), QString::fromStdString(text));
    QVERIFY(box->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    QCOMPARE(box->icon(), QMessageBox::Critical);
  }
};

QTEST_MAIN(DesktopShellTest)
#include "desktop_shell_test.moc"
