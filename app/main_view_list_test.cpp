// The job list, its rename box, the keys, the hints and the window's place, driven in the real
// widgets on the offscreen platform.

#include <QApplication>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <filesystem>

#include "app/command_line.h"
#include "app/job_list_model.h"
#include "app/qt_dialogs.h"
#include "model/time_text.h"
#include "tests/support/main_view_fixture.h"

namespace {

/// A window with `count` rows put in directly, titled "row 0", "row 1", …
struct ListWindow : MainViewWindow {
  explicit ListWindow(int count) {
    for (int i = 0; i < count; ++i) {
      JobRow row;
      row.cells = {"row " + std::to_string(i), "640x480", "00:00:10", "", "Status"};
      row.checked = true;
      Toriginalinfo info;
      info.filename = "/videos/row " + std::to_string(i) + ".mp4";
      info.duration = "00:00:10";
      core.lv.append(row, info, TimeWindow{10, 0, 10});
    }
    core.ui.update("lv", [](UiElement& element) { element.visible = true; });
  }

  QTableView* list() { return qobject_cast<QTableView*>(control("lv")); }
  QLineEdit* renameBox() { return qobject_cast<QLineEdit*>(control("edt_tit")); }
  bool enabled(const char* name) { return core.ui.find(name)->enabled; }

  /// Where the list draws row `row`'s title cell now, in the pixels of its scrolled area.
  QRect titleCell(int row) { return list()->visualRect(list()->model()->index(row, 0)); }
};

}  // namespace

class MainViewListTest : public QObject {
  Q_OBJECT

 private slots:
  // A tick in a row's check box reaches the job list, as the view hands it over (a number) and
  // as a check state.
  void aTickInTheCheckBoxReachesTheJobList() {
    JobList list;
    JobRow row;
    row.cells = {"row", "640x480", "00:00:10", "", "Status"};
    list.append(row, Toriginalinfo{}, TimeWindow{10, 0, 10});
    JobListModel model(list);
    model.setFirstColumn("File Name", true);
    const struct {
      QVariant state;
      bool checked;
    } cases[] = {{static_cast<int>(Qt::Checked), true},
                 {static_cast<int>(Qt::Unchecked), false},
                 {QVariant::fromValue(Qt::Checked), true},
                 {QVariant::fromValue(Qt::Unchecked), false}};
    for (const auto& c : cases) {
      QVERIFY(model.setData(model.index(0, 0), c.state, Qt::CheckStateRole));
      QCOMPARE(list.row(0).checked, c.checked);
    }
  }

  // Catches a rename box placed by assumed row metrics (half a row off, and rows away once the
  // list is scrolled), a box that selects its whole text on every key, and an Escape that
  // keeps the typing.
  void renameBoxCoversItsRowAndEditsItsTitle_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("scrolledRows");
    QTest::addColumn<bool>("clicked");  ///< selected with the mouse, else by the program
    QTest::newRow("first rows, not scrolled") << 2 << 0 << true;
    QTest::newRow("list scrolled down") << 27 << 20 << true;
    QTest::newRow("row the program selected") << 5 << 0 << false;
  }
  void renameBoxCoversItsRowAndEditsItsTitle() {
    QFETCH(int, row);
    QFETCH(int, scrolledRows);
    QFETCH(bool, clicked);
    ListWindow window(40);
    QTableView* list = window.list();
    list->verticalScrollBar()->setValue(scrolledRows);
    QCOMPARE(list->verticalScrollBar()->value(), scrolledRows);
    if (clicked) {
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, window.titleCell(row).center());
    } else {
      window.core.lv.selectOnly(row);
      window.core.lvClick();
    }
    QCOMPARE(window.core.lv.firstSelected(), row);
    QCOMPARE(list->verticalScrollBar()->value(), scrolledRows);
    const std::string title = window.core.lv.cell(row, kColumnTitle);

    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_F2);
    QLineEdit* box = window.renameBox();
    QTRY_VERIFY(box->isVisible());
    // The box covers the title's row from the check box to the cell's right edge.
    const QRect cell = window.titleCell(row);
    QVERIFY(list->viewport()->rect().contains(cell));
    const QRect covered(box->mapTo(list->viewport(), QPoint(0, 0)), box->size());
    QCOMPARE(covered.top(), cell.top());
    QCOMPARE(covered.bottom(), cell.bottom());
    QCOMPARE(covered.right(), cell.right());
    QVERIFY2(covered.left() > cell.left() && covered.left() < cell.left() + cell.width() / 3,
             qPrintable(QString("box from %1, cell from %2").arg(covered.left()).arg(cell.left())));
    QCOMPARE(box->text().toStdString(), title);

    // The title is selected once; the keys after it edit it.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, " (cut)");
    QCOMPARE(box->text().toStdString(), title + " (cut)");
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_VERIFY(!box->isVisible());
    QCOMPARE(window.core.lv.cell(row, kColumnTitle), title + " (cut)");
    QCOMPARE(list->model()->index(row, 0).data().toString().toStdString(), title + " (cut)");

    // Escape gives the old title back, the list gets the focus again.
    QTest::keyClick(list, Qt::Key_F2);
    QTRY_VERIFY(box->isVisible());
    QTest::keyClicks(box, "typed by mistake");
    QTest::keyClick(box, Qt::Key_Escape);
    QTRY_VERIFY(!box->isVisible());
    QCOMPARE(window.core.lv.cell(row, kColumnTitle), title + " (cut)");
    QVERIFY(list->hasFocus());
    QCOMPARE(list->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(window.core.lv.firstSelected(), row);
    QVERIFY(window.prompter.shown.empty());
  }

  // Catches a click on empty list space that clears the selection but leaves Remove, Play,
  // Rename and Properties enabled.
  void aClickOnEmptySpaceClearsTheSelectionAndItsCommands() {
    ListWindow window(3);
    QTableView* list = window.list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, window.titleCell(1).center());
    QCOMPARE(window.core.lv.firstSelected(), 1);
    for (const char* name : {"bt_remove", "bt_play", "Rename1", "Properties1"}) {
      QVERIFY2(window.enabled(name), name);
    }
    const QPoint below(window.titleCell(2).center().x(), window.titleCell(2).bottom() + 30);
    QVERIFY(!list->indexAt(below).isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(window.core.lv.firstSelected(), -1);
    for (const char* name : {"bt_remove", "bt_play", "Rename1", "Properties1", "Remove1"}) {
      QVERIFY2(!window.enabled(name), name);
      if (QWidget* widget = window.control(name)) QVERIFY2(!widget->isEnabled(), name);
    }
    QVERIFY(window.enabled("bt_clear"));

    // The keyboard selects too, and the commands follow it.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QVERIFY(window.core.lv.firstSelected() >= 0);
    QVERIFY(window.control("bt_remove")->isEnabled());
  }

  // Catches keys that go around the control states: Delete in a quality box removing the
  // selected jobs, Delete or F2 working during a batch.
  void keysReachTheirCommandsOnlyWhereAndWhenTheControlAllows_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("converting");
    QTest::addColumn<int>("rowsLeft");
    QTest::addColumn<bool>("renaming");
    QTest::newRow("Delete in the list") << "lv" << int(Qt::Key_Delete) << false << 1 << false;
    QTest::newRow("Delete in a quality box")
        << "cb_size" << int(Qt::Key_Delete) << false << 2 << false;
    QTest::newRow("Delete during a batch") << "lv" << int(Qt::Key_Delete) << true << 2 << false;
    QTest::newRow("F2 in the list") << "lv" << int(Qt::Key_F2) << false << 2 << true;
    QTest::newRow("F2 during a batch") << "lv" << int(Qt::Key_F2) << true << 2 << false;
  }
  void keysReachTheirCommandsOnlyWhereAndWhenTheControlAllows() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, converting);
    QFETCH(int, rowsLeft);
    QFETCH(bool, renaming);
    ListWindow window(2);
    window.core.lv.selectOnly(0);
    window.core.lvClick();
    window.core.batch.setConverting(converting);
    QWidget* focused = window.control(focus.toLatin1().constData());
    focused->setFocus();
    QTRY_VERIFY(focused->hasFocus());
    QTest::keyClick(focused, Qt::Key(key));
    QCOMPARE(window.core.lv.count(), rowsLeft);
    QCOMPARE(window.renameBox()->isVisible(), renaming);
    QVERIFY(window.prompter.shown.empty());
    window.core.batch.setConverting(false);
  }

  // Catches buttons drawn with an icon only that do not say what they do, and a snapshot or
  // properties button without its hint.
  void iconButtonsSayWhatTheyDo() {
    MainViewWindow window;
    struct Case {
      const char* button;
      std::string hint;
    } cases[] = {{"bt_images", "Save Image"},
                 {"bt_chapte", "Properties"},
                 {"bt_play", window.core.texts().text(10)},
                 {"bt_playstop", window.core.texts().text(12)},
                 {"bt_cut", window.core.texts().text(16)},
                 {"bt_next", "Next"},
                 {"bt_set", "Settings"},
                 {"bt_web", "Website"}};
    for (const Case& c : cases) {
      QVERIFY2(!c.hint.empty(), c.button);
      QCOMPARE(window.control(c.button)->toolTip().toStdString(), c.hint);
    }
  }

  // Catches a window that opens in a corner and can be dragged only by its title picture.
  void opensCentredAndTheWholeTitleBarDragsIt() {
    MainViewWindow window;
    const QRect available = window.view.screen()->availableGeometry();
    const QPoint centred = available.center() - window.view.rect().center();
    QTRY_COMPARE(window.view.pos(), QPoint(std::max(centred.x(), available.left()),
                                           std::max(centred.y(), available.top())));

    // A point of the title bar that neither a menu, a window button nor the title image covers.
    SkinSurface* surface = window.view.skinSurface();
    const Rect bar = *window.core.ui.find(std::string(kTitleBarElement))->bounds;
    QPoint grip;
    for (int x = bar.left + bar.width - 1; x >= bar.left && grip.isNull(); --x) {
      const QPoint at(x, bar.top + bar.height / 2);
      const SkinElementSpec* under = surface->elementAt(at);
      if (under != nullptr && under->name == kTitleBarElement && surface->childAt(at) == nullptr &&
          window.view.childAt(at) == surface) {
        grip = at;
      }
    }
    QVERIFY(!grip.isNull());
    const QPoint before = window.view.pos();
    QTest::mousePress(surface, Qt::LeftButton, {}, grip);
    QTest::mouseMove(surface, grip + QPoint(40, 25));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, grip + QPoint(40, 25));
    QTRY_COMPARE(window.view.pos(), before + QPoint(40, 25));
  }

  // Catches Escape in the folder chooser counting as a choice of the folder it opened on, so
  // "Add Folder" added that folder again; and a chooser that opens elsewhere than asked.
  void escapeInTheFolderChooserChoosesNothing() {
    QtDialogs dialogs;
    TempFolder folder;
    const QString chosen = QString::fromStdString(folder.path().string());
    QTimer::singleShot(0, [&] {
      QWidget* chooser = QApplication::activeModalWidget();
      QVERIFY(chooser != nullptr);
      auto* tree = chooser->findChild<QTreeView*>("ShellTreeView1");
      auto* folders = qobject_cast<QFileSystemModel*>(tree->model());
      QCOMPARE(folders->filePath(tree->currentIndex()), chosen);
      chooser->findChild<QPushButton*>("btn_ok")->click();
    });
    QCOMPARE(QString::fromStdString(dialogs.chooseFolder("File Directory", chosen.toStdString())),
             chosen);
    for (const char* way : {"Escape", "title bar"}) {
      QTimer::singleShot(0, [way] {
        QWidget* chooser = QApplication::activeModalWidget();
        QVERIFY(chooser != nullptr);
        if (std::string(way) == "Escape") {
          QTest::keyClick(chooser, Qt::Key_Escape);
        } else {
          chooser->close();
        }
      });
      QVERIFY2(dialogs.chooseFolder("File Directory", chosen.toStdString()).empty(), way);
    }
  }

  // Catches a program that drops its arguments, so "Open with Video Converter" opened an
  // empty list: files and folders are added as the file dialog adds them.
  void filesAndFoldersOnTheCommandLineAreAdded() {
    MainViewWindow window;
    TempFolder media;
    makeClip(media.file("holiday.mp4"), {"-c:v", "mpeg4", "-c:a", "aac"}, 1.0);
    std::filesystem::create_directory(media.file("more"));
    makeClip(media.file("more/party.avi"), {"-c:v", "mpeg4", "-c:a", "libmp3lame"}, 1.0);
    const QString before = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(media.path().string()));
    openCommandLineSources(
        window.core, {"videoconverter", "holiday.mp4", QString::fromStdString(media.file("more"))});
    QDir::setCurrent(before);
    QCOMPARE(window.core.lv.count(), 2);
    QCOMPARE(window.core.lv.info(0).filename, media.file("holiday.mp4"));
    QCOMPARE(window.core.lv.cell(1, kColumnTitle), std::string("party"));
    QVERIFY(window.control("lv")->isVisible());
    QCOMPARE(window.core.lv.firstSelected(), 0);
    QVERIFY(window.prompter.shown.empty());

    openCommandLineSources(window.core, {"videoconverter"});
    QCOMPARE(window.core.lv.count(), 2);
  }
};

QTEST_MAIN(MainViewListTest)
#include "main_view_list_test.moc"
