/*
 * Builds the program's Qt style sheet from a template in which each "@name" marks a palette
 * colour, then installs it on the application. applyLook swaps every marker for its colour as a
 * "#rrggbb" string before calling setStyleSheet, so the palette in model/palette.h stays the
 * single source of the colours.
 */
#include "app/look.h"

#include <QColor>
#include <QString>
#include <array>
#include <utility>

#include "model/palette.h"

namespace {

/// The window, its menus and its dialogs; each "@name" stands for a colour of the palette.
constexpr const char* kStyle = R"(
QWidget#ridorivurudevuvoz_window { background: @window; }
QTableView { background: @list; alternate-background-color: @alternate; color: @text;
  gridline-color: @raised; border: 1px solid @border; border-radius: 4px;
  selection-background-color: @selection; selection-color: @onaccent; font-size: 12px; }
QHeaderView::section { background: @raised; color: @secondary; border: none;
  border-right: 1px solid @border; padding: 3px 2px; font-size: 11px; }
QComboBox, QLineEdit { background: @raised; color: @text; border: 1px solid @border;
  border-radius: 4px; padding: 2px 6px; font-size: 12px; }
QComboBox:hover, QLineEdit:hover { border-color: @accent; }
QComboBox:disabled { color: @dimmed; background: @disabledbox; }
QComboBox QAbstractItemView { background: @raised; color: @text;
  selection-background-color: @accent; }
QLineEdit#edt_tit { border-color: @accent; }
QFrame#pl_play { background: @black; border: 1px solid @border; border-radius: 4px; }
QMenu { background: @raised; color: @text; border: 1px solid @border; padding: 4px 0; }
QMenu::item { padding: 4px 24px 4px 26px; }
QMenu::item:selected { background: @accent; }
QMenu::item:disabled { color: @dimmed; }
QMenu::separator { height: 1px; background: @border; margin: 2px 8px; }
QDialog, QMessageBox { background: @window; color: @text; }
QLabel, QRadioButton, QCheckBox { color: @text; font-size: 12px; }
QGroupBox { color: @secondary; border: 1px solid @border; border-radius: 4px; margin-top: 14px;
  padding: 8px; font-size: 12px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }
QPushButton { background: @raised; color: @text; border: 1px solid @border; border-radius: 4px;
  padding: 4px 16px; min-width: 64px; font-size: 12px; }
QPushButton:hover { border-color: @accent; }
QPushButton:default { background: @accent; border-color: @accent; color: @onaccent; }
QTreeView { background: @list; color: @text; border: 1px solid @border; border-radius: 4px;
  selection-background-color: @selection; font-size: 12px; }
)";

/// The colour each name of the style sheet stands for; no name begins another.
constexpr std::array<std::pair<const char*, Rgb>, 13> kColourNames{{
    {"@window", kSurface},
    {"@list", kListSurface},
    {"@alternate", kAlternateListSurface},
    {"@raised", kRaisedSurface},
    {"@disabledbox", kDisabledBoxSurface},
    {"@selection", kSelection},
    {"@black", kVideoBlack},
    {"@border", kBorder},
    {"@text", kText},
    {"@secondary", kSecondaryText},
    {"@dimmed", kDimmedText},
    {"@accent", kAccent},
    {"@onaccent", kOnAccent},
}};

}  // namespace

void applyLook(QApplication& application) {
  // kStyle is plain ASCII, so Latin-1 decoding keeps every character unchanged.
  QString style = QString::fromLatin1(kStyle);
  for (const auto& [name, colour] : kColourNames) {
    // This is a plain substring replace, run in table order over the whole sheet, which is why no
    // name may begin another. If "@list" were also the start of a name such as "@listx", the first
    // replace would split that longer marker and leave a broken value behind. QColor::name() gives
    // the "#rrggbb" form the sheet needs.
    style.replace(QString::fromLatin1(name), QColor(colour).name());
  }
  // setStyleSheet on the application reaches every window, menu and dialog, including ones created
  // later.
  application.setStyleSheet(style);
}
