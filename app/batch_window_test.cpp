// A batch of several files converting at once in the real window, with the real encoder on
// generated clips, on the offscreen platform.

#include <QTableView>
#include <QtTest>
#include <filesystem>
#include <set>

#include "app/main_view.h"
#include "tests/support/main_view_fixture.h"

class BatchWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Three files two at a time, as the settings window sets it: two encoders run side by side,
  // each row shows its own percentage and its time left, the bar and the hint follow the whole
  // batch, and each file ends with its own output.
  void convertsThreeFilesTwoAtATime() {
    MainViewWindow window;
    TempFolder media;
    const std::vector<std::string> names{"one", "two words", "three"};
    std::vector<std::string> clips;
    for (const std::string& name : names) {
      clips.push_back(media.file(name + ".mp4"));
      makeClip(clips.back(), {"-c:v", "mpeg4", "-c:a", "aac"}, 20.0, true, true, "640x360");
    }
    window.core.selectProfile(104);
    window.dialogs.files = clips;
    QTest::mouseClick(window.control("bt_dvdopen"), Qt::LeftButton);
    QCOMPARE(window.core.lv.count(), 3);
    window.dialogs.options = std::vector<int>{0, 2};
    QTest::mouseClick(window.control("bt_set"), Qt::LeftButton);
    QCOMPARE(window.core.batch.filesAtOnce, 2);
    const std::vector<OptionGroup>& shown = window.dialogs.optionsWindowsShown.back().groups;
    QCOMPARE(shown.size(), size_t{2});
    QCOMPARE(shown[1].name, std::string("cb_jobs"));
    QCOMPARE(shown[1].selected, 1);  // one at a time until now
    window.core.ed_outputChange(window.home.file("out"));

    // What the user sees while the batch converts.
    auto* list = qobject_cast<QTableView*>(window.control("lv"));
    int mostRowsConverting = 0;
    bool rowTellsTimeLeft = false;
    window.core.lv.observers.add([&](const JobListChange& change) {
      if (change.kind != JobListChange::Kind::Cell) return;
      int converting = 0;
      for (int row = 0; row < window.core.lv.count(); ++row) {
        const QModelIndex status = list->model()->index(row, kColumnStatus);
        converting += status.data().toString().endsWith('%') ? 1 : 0;
        rowTellsTimeLeft |= status.data(Qt::ToolTipRole).toString().contains(" left");
      }
      mostRowsConverting = std::max(mostRowsConverting, converting);
    });
    std::vector<QString> hints;
    int widestBar = 0;
    window.core.ui.observers.add([&](const std::string& name) {
      if (name == "hint") hints.push_back(QString::fromStdString(window.core.ui.find(name)->text));
      if (name == "convertpos")
        widestBar = std::max(widestBar, window.core.ui.find(name)->bounds->width);
    });
    const int emptyBar = window.core.ui.find("convertpos")->bounds->width;

    QTest::mouseClick(window.control("bt_start"), Qt::LeftButton);
    QCOMPARE(window.core.session().runningJobs(), 2);
    // The encoders run at the lowest priority: a machine busy with other work slows them a lot.
    QTRY_VERIFY_WITH_TIMEOUT(!window.core.batch.converting, 400000);

    for (int row = 0; row < 3; ++row)
      QCOMPARE(window.core.lv.cell(row, kColumnStatus), std::string("Finish"));
    for (const std::string& name : names)
      QVERIFY2(std::filesystem::file_size(window.home.file("out/" + name + ".avi")) > 0,
               name.c_str());
    QCOMPARE(mostRowsConverting, 2);
    QVERIFY(rowTellsTimeLeft);
    const bool summed = std::any_of(hints.begin(), hints.end(), [](const QString& hint) {
      return hint.startsWith("2 files converting: ") && hint.contains("% of the batch");
    });
    QVERIFY2(summed, qPrintable(hints.empty() ? QString() : hints.back()));
    QVERIFY(widestBar > emptyBar);
    QCOMPARE(window.core.ui.find("convertpos")->bounds->width, emptyBar);
  }
};

QTEST_MAIN(BatchWindowTest)
#include "batch_window_test.moc"
