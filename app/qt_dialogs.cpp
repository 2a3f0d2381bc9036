/*
 * Builds the Qt dialogs behind the Dialogs interface, each modal over the parent given by
 * setParent. File filters become Qt's "Caption (patterns)" strings. The folder dialog shows a tree
 * but leaves the outcome to the Tfm_dir chooser: it tells the chooser of each button press and
 * closes only once the chooser is no longer visible. The option dialog builds a combo box or radio
 * group per group and reads them only after OK, and the fields window shows read-only rows in
 * group boxes.
 */
#include "app/qt_dialogs.h"

#include <functional>

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

/// "All Support Format" with "*.avi;*.mpg;" becomes "All Support Format (*.avi *.mpg)".
QString qtFilter(const FileFilter& filter) {
  QString patterns = QString::fromStdString(filter.second);
  // The trailing ';' of each pattern becomes a trailing space, which trimmed() then drops.
  patterns.replace(';', ' ');
  return QString::fromStdString(filter.first) + " (" + patterns.trimmed() + ")";
}

/// Where a dialog opens: `folder`, or the user's home when none is given (an empty folder
/// would open the working folder).
QString startingAt(const std::string& folder) {
  return folder.empty() ? QDir::homePath() : QString::fromStdString(folder);
}

}  // namespace

std::vector<std::string> QtDialogs::openFiles(const std::vector<FileFilter>& filters,
                                              const std::string& startFolder) {
  QStringList qtFilters;
  for (const FileFilter& filter : filters) qtFilters << qtFilter(filter);
  // Qt separates filters with ";;". A cancelled dialog gives an empty list, so the result is then
  // an empty vector.
  const QStringList chosen = QFileDialog::getOpenFileNames(
      parent_, "Add File(s)", startingAt(startFolder), qtFilters.join(";;"));
  std::vector<std::string> paths;
  for (const QString& path : chosen) paths.push_back(path.toStdString());
  return paths;
}

std::string QtDialogs::chooseFolder(const std::string& caption, const std::string& startFolder) {
  folderChooser_.show(caption);
  QDialog dialog(parent_);
  dialog.setObjectName("Tfm_dir");
  dialog.setWindowTitle(QString::fromStdString(folderChooser_.caption));
  dialog.resize(420, 460);
  QFileSystemModel folders;
  folders.setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  folders.setRootPath("/");
  auto* tree = new QTreeView;
  tree->setObjectName("ShellTreeView1");
  tree->setModel(&folders);
  // Only the name column stays; size, type and date are hidden.
  for (int column = 1; column < folders.columnCount(); ++column) tree->hideColumn(column);
  tree->setHeaderHidden(true);
  // A start folder the model cannot find gives an invalid index, so no folder is current and OK
  // would pass an empty path.
  tree->setCurrentIndex(folders.index(startingAt(startFolder)));
  tree->scrollTo(tree->currentIndex());
  auto* box = new QDialogButtonBox;
  box->addButton("Ok", QDialogButtonBox::AcceptRole)->setObjectName("btn_ok");
  box->addButton("Cancel", QDialogButtonBox::RejectRole)->setObjectName("btn_cancel");
  // The handlers capture locals by reference, which holds because exec() below blocks until the
  // dialog closes. OK closes the dialog only if the chooser has made itself invisible; otherwise
  // the dialog stays open.
  QObject::connect(box, &QDialogButtonBox::accepted, &dialog, [&] {
    folderChooser_.btn_okClick(folders.filePath(tree->currentIndex()).toStdString());
    if (!folderChooser_.visible) dialog.accept();
  });
  QObject::connect(box, &QDialogButtonBox::rejected, &dialog, [&] {
    folderChooser_.btn_cancelClick();
    dialog.reject();
  });
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(tree);
  layout->addWidget(box);
  dialog.exec();
  // Esc or the title bar's close button reaches neither handler, so a chooser that is still
  // visible is told of that close here, before its result is returned.
  if (folderChooser_.visible) folderChooser_.closeByTitleBar();
  return folderChooser_.result;
}

std::optional<std::vector<int>> QtDialogs::chooseOptions(const std::string& caption,
                                                         const std::vector<OptionGroup>& groups) {
  QDialog dialog(parent_);
  dialog.setObjectName("Tfm_set");
  dialog.setWindowTitle(QString::fromStdString(caption));
  auto* layout = new QVBoxLayout(&dialog);
  // What each group's choice is, read at OK.
  std::vector<std::function<int()>> chosen;
  for (const OptionGroup& group : groups) {
    auto* box = new QGroupBox(QString::fromStdString(group.caption));
    box->setObjectName(QString::fromStdString(group.name));
    auto* groupLayout = new QVBoxLayout(box);
    if (group.dropDown) {
      auto* list = new QComboBox;
      for (const std::string& item : group.items) list->addItem(QString::fromStdString(item));
      list->setCurrentIndex(group.selected);
      groupLayout->addWidget(list);
      chosen.emplace_back([list] { return list->currentIndex(); });
    } else {
      auto* buttons = new QButtonGroup(box);
      for (size_t i = 0; i < group.items.size(); ++i) {
        auto* button = new QRadioButton(QString::fromStdString(group.items[i]));
        // The button group makes the radio buttons exclusive, and their ids are their positions.
        // If selected matches none of them, none is checked and checkedId() reads -1.
        button->setChecked(static_cast<int>(i) == group.selected);
        buttons->addButton(button, static_cast<int>(i));
        groupLayout->addWidget(button);
      }
      chosen.emplace_back([buttons] { return buttons->checkedId(); });
    }
    layout->addWidget(box);
  }
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(box);
  // Cancel, Esc or closing the window gives nullopt without reading any choice. After OK the picks
  // follow the order of groups, one for each.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  std::vector<int> picks;
  for (const auto& pick : chosen) picks.push_back(pick());
  return picks;
}

/// Width of the labels of a fields window.
constexpr int kFieldLabelWidth = 96;

void QtDialogs::showFields(const std::string& caption, const std::vector<FieldGroup>& groups) {
  // The fixed-size hint and setFixedSize keep the window from being resized.
  QDialog dialog(parent_, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  dialog.setObjectName("fm_info");
  dialog.setWindowTitle(QString::fromStdString(caption));
  dialog.setFixedSize(556, 484);
  auto* layout = new QVBoxLayout(&dialog);
  for (const FieldGroup& group : groups) {
    auto* box = new QGroupBox(QString::fromStdString(group.caption));
    auto* form = new QFormLayout(box);
    for (const ReadOnlyField& field : group.fields) {
      auto* edit = new QLineEdit(QString::fromStdString(field.text));
      edit->setObjectName(QString::fromStdString(field.name));
      edit->setReadOnly(true);
      // Long text shows from its start rather than its end.
      edit->setCursorPosition(0);
      auto* label = new QLabel(QString::fromStdString(field.label));
      label->setMinimumWidth(kFieldLabelWidth);  // the boxes of every group line up
      form->addRow(label, edit);
    }
    layout->addWidget(box);
  }
  // The stretch keeps the groups at the top and the OK button at the bottom of the fixed window.
  layout->addStretch();
  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setObjectName("Button1");
  // As the default button, OK is pressed by Enter.
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  layout->addLayout(buttons);
  dialog.exec();
}
