#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QWidget>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "app/job_list_model.h"
#include "app/qt_text.h"
#include "model/window_drag.h"
#include "profiles/quality_lists.h"
#include "shell/main_window.h"

class SkinSurface;
class TrimView;

/// The main window as the user sees it: a frameless 820 x 562 window that draws the skin and
/// holds the ordinary controls, each a widget whose object name is its name in the core. It
/// renders the core's models through one binder and forwards every event to the core's
/// handlers; it decides nothing itself.
class MainView : public QWidget {
 public:
  explicit MainView(Tfm_main& window);
  ~MainView() override;

  /// The widget of an ordinary control, or null.
  QWidget* control(std::string_view name) const;
  /// The skin surface of the main form, or null when the skin could not be read.
  SkinSurface* skinSurface() const { return surface_; }
  /// The pop-up menu opened last, so tests and screenshots can look at it.
  QWidget* lastPopup() const { return lastPopup_; }
  /// The trim window while it is open, or null.
  TrimView* trimView() const { return trimView_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  /// Names `widget` `name` and keeps it as the widget of that control.
  template <typename Widget>
  Widget* keep(Widget* widget, std::string_view name) {
    widget->setObjectName(qtText(name));
    controls_.insert_or_assign(std::string(name), widget);
    return widget;
  }
  void createList();
  void createQualityBoxes();
  /// Where the title of row `row` is drawn once the row is scrolled into view, in the pixels
  /// of the list's scrolled area: the rename box covers it.
  Rect titleTextArea(int row) const;
  /// The keys of the key table, as shortcuts of the window that ask the core.
  void createShortcuts();
  /// The name of the control that has the focus (the list also while a cell of it has it).
  std::string focusedControl() const;
  /// Whether a mouse event on `watched` belongs to a drag of the window by the skin's title
  /// bar: a press on the bar itself, or a move or release while such a drag is under way.
  bool isTitleBar(const QObject* watched, const QMouseEvent& mouse) const;
  /// Whether the picker's widgets must now be made: they are made the first time one of its
  /// panels is shown, so the window starts without them.
  bool pickerNeeded(const std::string& name, const UiElement* element) const;
  /// Makes the picker's panels and pictures and renders them from the core's elements.
  void createPicker();
  /// Forwards mouse moves and clicks on the picker's pictures; true when the event was one.
  bool pickerEvent(QObject* watched, QEvent* event);
  void bind(const std::string& name);
  void bindQuality(QualityList which);
  void onViewRequest(const ViewRequest& request);
  void popUpMenu(const std::string& menu, QPoint at);
  void syncSelectionToCore();
  void syncSelectionFromCore(int row);

  Tfm_main& window_;
  std::map<std::string, QWidget*, std::less<>> controls_;
  std::map<QualityList, QComboBox*> qualityBoxes_;
  std::set<const QObject*> pickerPictures_;  ///< empty until the picker is first shown
  JobListModel listModel_;
  QTableView* list_ = nullptr;
  SkinSurface* surface_ = nullptr;
  QWidget* lastPopup_ = nullptr;
  TrimView* trimView_ = nullptr;
  WindowDrag drag_;
  bool shown_ = false;
  int uiObserver_ = -1;
  int qualityObserver_ = -1;
  int requestObserver_ = -1;
  int listObserver_ = -1;
  bool syncingSelection_ = false;
};
