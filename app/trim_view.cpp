/*
 * Builds the trim dialog: a skin surface for the "cutter" form at the bottom, a preview panel and
 * a three-column job list. The view follows the core's trim window through two observers, one for
 * element changes and one for row changes. The constructor registers both, and the destructor
 * removes them and clears the panel handle, so the core holds nothing that points into a destroyed
 * view. Showing the dialog runs the core's FormShow, and every way of closing it passes through
 * done, which runs FormClose once.
 */
#include "app/trim_view.h"

#include <QHeaderView>
#include <QTableWidget>

#include "app/preview_panel.h"
#include "app/qt_text.h"
#include "app/skin_surface.h"
#include "shell/control_registry.h"
#include "shell/main_window.h"

namespace {

constexpr const char* kForm = "cutter";
/// Where the trim window opens, from the main window's top-left corner.
constexpr QPoint kOffset(10, 80);
/// The list below the preview and its buttons.
constexpr QRect kListBounds(16, 340, 344, 116);
constexpr int kColumnWidths[] = {120, 90, 90};

}  // namespace

TrimView::TrimView(Tfm_main& window, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), window_(window) {
  setObjectName("fm_dvdcutter");
  setWindowTitle("Trim");
  setModal(true);
  const SkinForm* form = window_.skin ? window_.skin->form(kForm) : nullptr;
  // Without a skin or without this form, the dialog takes a fixed 376×468 size and has no surface.
  setFixedSize(form != nullptr ? QSize(form->width, form->height) : QSize(376, 468));
  if (form != nullptr) {
    surface_ = new SkinSurface(window_, *form, window_.cutterUi, this);
    // Keeps the surface beneath every other child, so the panel and the list get the pointer where
    // they lie over it.
    surface_->lower();
  }
  panel_ = new PreviewPanelView(this);
  panel_->setObjectName(qtText(kPreviewPanel));
  // The core receives the panel's native handle here; the destructor sets it back to null.
  window_.trimWindow().panelHandle = panel_->handle();

  list_ = new QTableWidget(0, 3, this);
  list_->setObjectName(qtText(kJobList));
  list_->setGeometry(kListBounds);
  list_->setHorizontalHeaderLabels({"Title", "Begin Time", "End Time"});
  for (int column = 0; column < 3; ++column) list_->setColumnWidth(column, kColumnWidths[column]);
  list_->horizontalHeader()->setSectionsClickable(false);
  list_->verticalHeader()->hide();
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setShowGrid(true);
  list_->setWordWrap(false);
  list_->verticalHeader()->setDefaultSectionSize(22);
  list_->horizontalHeader()->setStretchLastSection(true);
  connect(list_, &QTableWidget::cellClicked, this,
          [this](int row, int) { window_.trimWindow().lvClick(row); });

  elementObserver_ =
      window_.cutterUi.observers.add([this](const std::string& name) { bind(name); });
  rowObserver_ = window_.trimWindow().rowsChanged.add([this] { fillList(); });
  // Applies the preview panel's current bounds and visibility at once, instead of waiting for the
  // first change notification.
  bind(std::string(kPreviewPanel));
}

TrimView::~TrimView() {
  window_.cutterUi.observers.remove(elementObserver_);
  window_.trimWindow().rowsChanged.remove(rowObserver_);
  window_.trimWindow().panelHandle = nullptr;
}

void TrimView::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Positioned relative to the parent's top-left corner, after the base class has shown the
  // dialog.
  if (parentWidget() != nullptr) move(parentWidget()->pos() + kOffset);
  window_.trimWindow().FormShow();
}

void TrimView::done(int result) {
  // done can be reached by accepting, rejecting or closing the dialog, and possibly more than
  // once; closed_ makes FormClose run only the first time.
  if (!closed_) {
    closed_ = true;
    window_.trimWindow().FormClose();
  }
  QDialog::done(result);
}

void TrimView::bind(const std::string& name) {
  // Any element change repaints the surface, but only a preview panel change moves or hides the
  // panel.
  if (surface_ != nullptr) surface_->update();
  if (name != kPreviewPanel) return;
  const UiElement* element = window_.cutterUi.find(name);
  if (element == nullptr) return;
  if (element->bounds) {
    const Rect& bounds = *element->bounds;
    panel_->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
  }
  panel_->setVisible(element->visible);
  // A hidden panel is also cleared.
  if (!element->visible) panel_->clear();
}

void TrimView::fillList() {
  const Tfm_dvdcutter& trim = window_.trimWindow();
  // Blocks the list's signals while its cells are rewritten, so these changes raise no
  // notifications.
  const QSignalBlocker blocker(list_);
  // Rows past the new count are dropped and missing rows added; existing cell items are reused,
  // and new ones are made only where a cell has none.
  list_->setRowCount(int(trim.rows.size()));
  for (int row = 0; row < int(trim.rows.size()); ++row) {
    const TrimRow& shown = trim.rows[size_t(row)];
    const QString texts[] = {QString::fromStdString(shown.title),
                             QString::fromStdString(shown.begin),
                             QString::fromStdString(shown.end)};
    for (int column = 0; column < 3; ++column) {
      auto* item = list_->item(row, column);
      if (item == nullptr) {
        item = new QTableWidgetItem;
        list_->setItem(row, column, item);
      }
      item->setText(texts[column]);
    }
    // The check marks are shown as designed; they choose nothing.
    list_->item(row, 0)->setCheckState(shown.checked ? Qt::Checked : Qt::Unchecked);
  }
  // A negative selectedRow selects nothing new and leaves any existing selection as it is.
  if (trim.selectedRow >= 0) list_->selectRow(trim.selectedRow);
}
