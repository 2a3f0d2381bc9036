#include "app/look.h"

namespace {

/// One palette for the window, its menus and its dialogs, matching the skin and the bitmaps.
constexpr const char* kStyle = R"(
QWidget#ridorivurudevuvoz_window { background: #1E2128; }
QTableView { background: #181B21; alternate-background-color: #1C2027; color: #E6E9EF;
  gridline-color: #2A2F3A; border: 1px solid #3C4350; border-radius: 4px;
  selection-background-color: #2D4A7A; selection-color: #FFFFFF; font-size: 12px; }
QHeaderView::section { background: #2A2F3A; color: #AEB4C0; border: none;
  border-right: 1px solid #3C4350; padding: 3px 2px; font-size: 11px; }
QComboBox, QLineEdit { background: #2A2F3A; color: #E6E9EF; border: 1px solid #3C4350;
  border-radius: 4px; padding: 2px 6px; font-size: 12px; }
QComboBox:hover, QLineEdit:hover { border-color: #3B82F6; }
QComboBox:disabled { color: #6B7280; background: #22262E; }
QComboBox QAbstractItemView { background: #2A2F3A; color: #E6E9EF;
  selection-background-color: #3B82F6; }
QLineEdit#edt_tit { border-color: #3B82F6; }
QFrame#pl_play { background: #000000; border: 1px solid #3C4350; border-radius: 4px; }
QMenu { background: #2A2F3A; color: #E6E9EF; border: 1px solid #3C4350; padding: 4px 0; }
QMenu::item { padding: 4px 24px 4px 26px; }
QMenu::item:selected { background: #3B82F6; }
QMenu::item:disabled { color: #6B7280; }
QMenu::separator { height: 1px; background: #3C4350; margin: 2px 8px; }
QDialog, QMessageBox { background: #1E2128; color: #E6E9EF; }
QLabel, QRadioButton, QCheckBox { color: #E6E9EF; font-size: 12px; }
QGroupBox { color: #AEB4C0; border: 1px solid #3C4350; border-radius: 4px; margin-top: 14px;
  padding: 8px; font-size: 12px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }
QPushButton { background: #2A2F3A; color: #E6E9EF; border: 1px solid #3C4350; border-radius: 4px;
  padding: 4px 16px; min-width: 64px; font-size: 12px; }
QPushButton:hover { border-color: #3B82F6; }
QPushButton:default { background: #3B82F6; border-color: #3B82F6; color: #FFFFFF; }
QTreeView { background: #181B21; color: #E6E9EF; border: 1px solid #3C4350; border-radius: 4px;
  selection-background-color: #2D4A7A; font-size: 12px; }
)";

}  // namespace

void applyLook(QApplication& application) {
  application.setStyleSheet(kStyle);
}
