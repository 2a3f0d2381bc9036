/*
 * Shows the Tfm_main core as a frameless Qt window. It creates one widget per control and
 * registers it under its core name, then subscribes to the core's element, quality-list,
 * view-request and job-list observers. Each element change is redrawn through bind and each list
 * change through bindQuality. Clicks, keys, drops, drags and selection changes go back to the
 * core's handlers. The view hands the core three callbacks (the panel handle, titleCellOf and
 * windowActive) and takes them back in the destructor. syncingSelection_ keeps selection mirroring
 * in both directions from looping.
 */
#include "app/main_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <QStyleOptionViewItem>
#include <QUrl>
#include <algorithm>
#include <array>

#include "app/image_button.h"
#include "app/preview_panel.h"
#include "app/skin_surface.h"
#include "app/trim_view.h"
#include "shell/command_handlers.h"
#include "shell/control_registry.h"
#include "shell/popup_menus.h"

namespace {

// The fixed window size. It also enters the centring in showEvent.
constexpr int kWidth = 820;
constexpr int kHeight = 562;

// Pairs each quality list with the control name of its combo box. createQualityBoxes and the
// constructor's first binding both walk this table.
constexpr std::array<std::pair<QualityList, std::string_view>, 4> kQualityBoxes{{
    {QualityList::size, kFrameSizeBox},
    {QualityList::video, kVideoQualityBox},
    {QualityList::audio, kAudioQualityBox},
    {QualityList::channel, kChannelsBox},
}};

/// The keys of the key table as the keyboard gives them.
constexpr std::array<std::pair<Key, QKeySequence::StandardKey>, 1> kStandardKeys{{
    {Key::Open, QKeySequence::Open},
}};
// Keys pressed without modifiers, each sent as a window shortcut.
constexpr std::array<std::pair<Key, Qt::Key>, 3> kPlainKeys{{
    {Key::Delete, Qt::Key_Delete},
    {Key::F2, Qt::Key_F2},
    {Key::Escape, Qt::Key_Escape},
}};

// Keeps only local files, so a drag holding only remote URLs yields an empty list, which
// dragEnterEvent and dropEvent treat as a refusal.
std::vector<std::string> pathsOf(const QMimeData* data) {
  std::vector<std::string> paths;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  }
  return paths;
}

}  // namespace

// Controls are created before any observer or binding runs, because bind finds its widget by name
// and skips names that have none yet.
MainView::MainView(Tfm_main& window) : window_(window), listModel_(window.lv) {
  setObjectName("ridorivurudevuvoz_window");
  setWindowTitle("Video Converter");
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
  setFixedSize(kWidth, kHeight);
  setAcceptDrops(true);
  createControls();
  // The observer ids are kept so the destructor can unsubscribe each one.
  uiObserver_ = window_.ui.observers.add([this](const std::string& name) { bind(name); });
  qualityObserver_ =
      window_.quality.observers.add([this](QualityList which) { bindQuality(which); });
  requestObserver_ =
      window_.viewRequests.add([this](const ViewRequest& request) { onViewRequest(request); });
  listObserver_ = window_.lv.observers.add([this](const JobListChange& change) {
    if (change.kind == JobListChange::Kind::Selection) syncSelectionFromCore(change.first);
  });
  // The core's elements already exist, so they are rendered once here. Later changes arrive
  // through the observers.
  for (const auto& [name, element] : window_.ui.all()) bind(name);
  for (const auto& entry : kQualityBoxes) bindQuality(entry.first);
  createShortcuts();
  // The core asks this to find out whether the window is in front and usable.
  window_.windowActive = [this] { return isVisible() && !isMinimized() && isActiveWindow(); };
}

MainView::~MainView() {
  // The library draws into the panel while a preview plays; it ends before the panel goes.
  if (window_.preview.active) window_.player().stop();
  // Clearing the callbacks the core holds keeps it from calling into a destroyed view.
  window_.player().panelHandle = nullptr;
  window_.titleCellOf = nullptr;
  window_.windowActive = nullptr;
  window_.ui.observers.remove(uiObserver_);
  window_.quality.observers.remove(qualityObserver_);
  window_.viewRequests.remove(requestObserver_);
  window_.lv.observers.remove(listObserver_);
  // The widgets are torn down after this body, when the rename box still loses the focus: what
  // they signal then must not reach this view or the core.
  for (const auto& [name, widget] : controls_) {
    widget->removeEventFilter(this);
    widget->disconnect(this);
  }
}

// The std::less<> comparator of controls_ lets a string_view be looked up without building a
// std::string.
QWidget* MainView::control(std::string_view name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second;
}

void MainView::createControls() {
  // Only ImageButton rows become widgets here. The other kinds are made below under their own
  // names.
  for (const ControlRow& row : kControlRegistry) {
    if (row.kind != ControlKind::ImageButton) continue;
    const std::string_view name = row.name;
    auto* button = keep(new ImageButton(this), name);
    // A press reaches the core as controlMouseDown right away, and the click follows on release.
    connect(button, &QAbstractButton::clicked, this, [this, name] { window_.click(name); });
    connect(button, &QAbstractButton::pressed, this,
            [this, name] { window_.controlMouseDown(name); });
  }
  createQualityBoxes();
  for (std::string_view name : {kAudioTrackBox, kSubtitleBox}) keep(new QComboBox(this), name);
  auto* output = keep(new QLineEdit(this), kOutputFolderBox);
  // textEdited fires only for the user's typing, so bind's setText never echoes back into the
  // core.
  connect(output, &QLineEdit::textEdited, this,
          [this](const QString& text) { window_.ed_outputChange(text.toStdString()); });

  auto* preview = keep(new PreviewPanelView(this), kPreviewPanel);
  preview->installEventFilter(this);
  // The core's player gets the panel's native handle, and the library draws the preview into it.
  window_.player().panelHandle = preview->handle();

  // Each picture label sits inside its own panel widget, and both are kept under their control
  // names.
  auto* icon = keep(new QLabel(keep(new QWidget(this), kIconPanel)), kProgramIcon);
  icon->setScaledContents(true);
  // The filter turns a release on the icon into a click, and presses on the title image into a
  // window drag.
  icon->installEventFilter(this);

  auto* title = keep(new QLabel(keep(new QWidget(this), kTitlePanel)), kTitleImage);
  title->setScaledContents(true);
  title->installEventFilter(this);

  createList();
}

void MainView::createList() {
  list_ = keep(new QTableView(this), kJobList);
  list_->setModel(&listModel_);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setShowGrid(true);
  list_->setAlternatingRowColors(true);
  list_->verticalHeader()->hide();
  list_->verticalHeader()->setDefaultSectionSize(20);
  list_->horizontalHeader()->setSectionsClickable(false);
  list_->horizontalHeader()->setHighlightSections(false);
  // These are the widths of the first five columns. The last section then stretches to fill the
  // rest of the row.
  const int widths[] = {130, 90, 70, 80, 80};
  for (int column = 0; column < 5; ++column) list_->setColumnWidth(column, widths[column]);
  list_->horizontalHeader()->setStretchLastSection(true);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The viewport filter reports presses as controlMouseDown and pushes drag-selections to the
  // core.
  list_->viewport()->installEventFilter(this);
  // Every change of the selection is a list click for the core, so the commands follow it
  // also when a click on empty space or the keyboard changed it.
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    // Skips changes this view makes itself while copying the core's selection in.
    if (syncingSelection_) return;
    syncSelectionToCore();
    window_.lvClick();
  });
  connect(list_, &QAbstractItemView::pressed, this, [this] { window_.lvClick(); });
  connect(list_, &QWidget::customContextMenuRequested, this,
          [this](QPoint at) { popUpMenu("zm_pop_edit", list_->viewport()->mapToGlobal(at)); });

  // The rename box lies in the scrolled area, so it moves with the row it covers.
  auto* rename = keep(new QLineEdit(list_->viewport()), kRenameBox);
  rename->installEventFilter(this);
  // The core uses this callback to place the rename box over a row's title.
  window_.titleCellOf = [this](int row) { return titleTextArea(row); };
  connect(rename, &QLineEdit::textEdited, this,
          [this](const QString& text) { window_.edt_titChange(text.toStdString()); });
  // Fires on Enter and on focus loss alike, so both end the edit in the core.
  connect(rename, &QLineEdit::editingFinished, this, [this] { window_.edt_titExit(); });
}

// This also scrolls the list to the row. The area runs from the text's start to the cell's right
// edge. For a cell covering x 0 to 129 whose text starts at x 22, the result is Rect{22, top, 108,
// height}, because 129 + 1 - 22 = 108.
Rect MainView::titleTextArea(int row) const {
  const QModelIndex cell = listModel_.index(row, kColumnTitle);
  list_->scrollTo(cell);
  // The cell as the style lays it out: the check box keeps its place beside the text.
  QStyleOptionViewItem option;
  option.initFrom(list_->viewport());
  option.rect = list_->visualRect(cell);
  option.text = cell.data().toString();
  option.features = QStyleOptionViewItem::HasDisplay;
  if (cell.data(Qt::CheckStateRole).isValid())
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
  const QRect text = list_->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, list_);
  // Clamping keeps the left edge inside the cell even if the style places the text outside it.
  const int left = std::clamp(text.left(), option.rect.left(), option.rect.right());
  return Rect{left, option.rect.top(), option.rect.right() + 1 - left, option.rect.height()};
}

void MainView::createShortcuts() {
  const auto add = [this](Key key, const QKeySequence& sequence) {
    // Each shortcut belongs to the window, so it fires whichever child has the focus. The core is
    // told the key and the control that held the focus.
    auto* shortcut = new QShortcut(sequence, this);
    connect(shortcut, &QShortcut::activated, this,
            [this, key] { window_.keyPressed(key, focusedControl()); });
  };
  for (const auto& [key, sequence] : kStandardKeys) add(key, QKeySequence(sequence));
  for (const auto& [key, code] : kPlainKeys) add(key, QKeySequence(code));
}

std::string MainView::focusedControl() const {
  // Walks up from the focus widget to the first ancestor that is a named control. A cell editor
  // inside the list's viewport therefore reports the list. With no focus, or no named control
  // above it, the name is empty.
  for (const QWidget* widget = QApplication::focusWidget(); widget != nullptr;
       widget = widget->parentWidget()) {
    const std::string name = widget->objectName().toStdString();
    if (controls_.contains(name)) return name;
  }
  return {};
}

void MainView::createQualityBoxes() {
  for (const auto& [which, name] : kQualityBoxes) {
    auto* box = keep(new QComboBox(this), name);
    // activated fires only on the user's choice, never on setCurrentIndex. The init-capture copies
    // the enum into the lambda.
    connect(box, &QComboBox::activated, this,
            [this, which = which](int index) { window_.quality.pickByUser(which, index); });
    qualityBoxes_[which] = box;
  }
}

void MainView::syncSelectionFromCore(int row) {
  // Rows outside the core's list are ignored, and so is a call made while a sync is already
  // running.
  if (syncingSelection_ || !window_.lv.isRow(row)) return;
  syncingSelection_ = true;
  const QModelIndex index = listModel_.index(row, 0);
  const auto command =
      window_.lv.row(row).selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
  list_->selectionModel()->select(index, command | QItemSelectionModel::Rows);
  // The keyboard goes on from a row the core selected, and the list taking the focus keeps
  // the selection as it is.
  if (command == QItemSelectionModel::Select) {
    // NoUpdate moves the current row without touching the selection.
    list_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  }
  syncingSelection_ = false;
}

void MainView::syncSelectionToCore() {
  if (syncingSelection_) return;
  syncingSelection_ = true;
  const QItemSelectionModel* selection = list_->selectionModel();
  // Copies each row's selected state, as the view shows it, into the core.
  for (int row = 0; row < window_.lv.count(); ++row) {
    window_.lv.setSelected(row, selection->isRowSelected(row, {}));
  }
  syncingSelection_ = false;
}

void MainView::bind(const std::string& name) {
  // The skin draws some elements itself, so it repaints on every change.
  if (surface_ != nullptr) surface_->update();
  const UiElement* element = window_.ui.find(name);
  if (pickerNeeded(name, element)) createPicker();
  QWidget* widget = control(name);
  if (widget == nullptr || element == nullptr) return;
  // A width of 0 keeps the widget where it is, and a height of 0 keeps its current height. Bounds
  // {10, 20, 100, 0} on a widget 22 pixels high give the geometry 10, 20, 100, 22.
  if (element->bounds && element->bounds->width > 0) {
    const Rect& bounds = *element->bounds;
    const int height = bounds.height > 0 ? bounds.height : widget->height();
    widget->setGeometry(bounds.left, bounds.top, bounds.width, height);
  }
  // Read before setVisible, so the rename box can detect the moment it opens or closes.
  const bool shownBefore = !widget->isHidden();
  widget->setVisible(element->visible);
  widget->setEnabled(element->enabled);
  widget->setToolTip(QString::fromStdString(element->hint));
  if (auto* panel = dynamic_cast<PreviewPanelView*>(widget)) {
    // A hidden preview panel forgets its picture, so the next preview starts black.
    if (!element->visible) panel->clear();
  } else if (auto* button = dynamic_cast<ImageButton*>(widget)) {
    button->setText(QString::fromStdString(element->text));
    button->setBitmaps(QString::fromStdString(element->bitmap),
                       QString::fromStdString(element->bitmapDown),
                       QString::fromStdString(element->bitmapDisabled));
  } else if (auto* label = dynamic_cast<QLabel*>(widget)) {
    if (!element->bitmap.empty())
      label->setPixmap(QPixmap(QString::fromStdString(element->bitmap)));
  } else if (auto* frame = dynamic_cast<QFrame*>(widget); frame != nullptr && element->flat) {
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
  } else if (auto* edit = dynamic_cast<QLineEdit*>(widget)) {
    const QString text = QString::fromStdString(element->text);
    // Setting identical text would still move the cursor to the end while the user types.
    if (edit->text() != text) edit->setText(text);
    // The title is selected once, when the box opens; later keys edit it.
    if (name == kRenameBox && element->visible && !shownBefore) {
      edit->raise();
      edit->setFocus();
      edit->selectAll();
    }
    // When the rename box closes, the focus goes back to the list.
    if (name == kRenameBox && !element->visible && shownBefore) list_->setFocus();
  }
}

void MainView::bindQuality(QualityList which) {
  // at() succeeds because createQualityBoxes made a box for each of the four lists.
  QComboBox* box = qualityBoxes_.at(which);
  const ChoiceList& list = window_.quality.list(which);
  // Blocked signals keep clear, addItems and setCurrentIndex from reaching the core as user
  // choices.
  const QSignalBlocker blocker(box);
  QStringList items;
  for (const std::string& item : list.items) items << QString::fromStdString(item);
  bool same = box->count() == items.size();
  for (int i = 0; same && i < items.size(); ++i) same = box->itemText(i) == items[i];
  // Items are rebuilt only when they differ, so an open popup keeps its list when only the pick
  // changes.
  if (!same) {
    box->clear();
    box->addItems(items);
  }
  // A pick of -1 leaves the box with nothing selected.
  box->setCurrentIndex(list.pick);
  box->setEnabled(list.enabled);
}

void MainView::onViewRequest(const ViewRequest& request) {
  switch (request.kind) {
    case ViewRequest::Kind::Close:
      close();
      break;
    case ViewRequest::Kind::Minimise:
      showMinimized();
      break;
    case ViewRequest::Kind::PopUp:
      popUpMenu(request.menu, mapToGlobal(QPoint(request.offset.left, request.offset.top)));
      break;
    case ViewRequest::Kind::OpenTrimWindow: {
      // exec is modal and runs until accept. trimView_ points at this stack object only while exec
      // is running, so a CloseTrimWindow arriving outside that time does nothing.
      TrimView trim(window_, this);
      trimView_ = &trim;
      trim.exec();
      trimView_ = nullptr;
      break;
    }
    case ViewRequest::Kind::CloseTrimWindow:
      if (trimView_ != nullptr) trimView_->accept();
      break;
  }
}

void MainView::popUpMenu(const std::string& name, QPoint at) {
  const PopupMenu* definition = findPopupMenu(name);
  // An unknown menu name opens nothing.
  if (definition == nullptr) return;
  auto* menu = new QMenu(this);
  menu->setObjectName(QString::fromStdString(name));
  // Each menu deletes itself when closed, so a new one is built for every pop-up.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const MenuEntry& entry : definition->entries) {
    if (entry.control.empty()) {
      menu->addSeparator();
      continue;
    }
    const std::string control(entry.control);
    const UiElement* element = window_.ui.find(control);
    // The core's caption wins where it has one ("Continue", "About videoconverter").
    const std::string caption =
        element != nullptr && !element->text.empty() ? element->text : std::string(entry.caption);
    QAction* action = menu->addAction(QString::fromStdString(caption));
    action->setObjectName(QString::fromStdString(control));
    // An entry without a core element is always enabled.
    action->setEnabled(element == nullptr || element->enabled);
    connect(action, &QAction::triggered, this, [this, control] { window_.click(control); });
  }
  lastPopup_ = menu;
  menu->popup(at);
}

void MainView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The work below runs on the first show only, not on a restore after minimising.
  if (shown_) return;
  shown_ = true;
  if (const QScreen* display = screen()) {
    // Centred on the screen; a screen smaller than the window keeps its title bar reachable.
    const QRect available = display->availableGeometry();
    // For an available area of 1920 x 1040, the centres are (959, 519) and (409, 280), giving a
    // corner of (550, 239). On an 800 x 600 screen, x would come out as -10 and is clamped to 0.
    QPoint corner = available.center() - rect().center();
    corner.setX(std::max(corner.x(), available.left()));
    corner.setY(std::max(corner.y(), available.top()));
    move(corner);
  }
  // The first column's caption is read from the layout after FormShow has run, and falls back to
  // "File Name" when the layout gives none.
  window_.FormShow();
  listModel_.setFirstColumn(QString::fromStdString(window_.layout.firstColumnCaption.empty()
                                                       ? "File Name"
                                                       : window_.layout.firstColumnCaption),
                            window_.layout.jobListCheckBoxes);
  if (window_.skin) {
    if (const SkinForm* form = window_.skin->form("ridorivurudevuvoz")) {
      // The skin surface exists only when the skin defines this form. It is lowered beneath the
      // controls and filtered so that its title bar can drag the window.
      surface_ = new SkinSurface(window_, *form, window_.ui, this);
      surface_->installEventFilter(this);
      surface_->lower();
      surface_->show();
    }
  }
}

void MainView::closeEvent(QCloseEvent* event) {
  // The core decides whether the window may close. A refusal leaves it open.
  if (window_.FormCloseQuery()) {
    event->accept();
    return;
  }
  event->ignore();
}

void MainView::dragEnterEvent(QDragEnterEvent* event) {
  if (!pathsOf(event->mimeData()).empty()) event->acceptProposedAction();
}

void MainView::dropEvent(QDropEvent* event) {
  const std::vector<std::string> paths = pathsOf(event->mimeData());
  if (paths.empty()) return;
  event->acceptProposedAction();
  dropSources(window_, paths);
}

bool MainView::isTitleBar(const QObject* watched, const QMouseEvent& mouse) const {
  if (surface_ == nullptr || watched != surface_) return false;
  // A press is hit-tested against the skin's title bar. Moves and releases belong to the drag only
  // while one is under way.
  if (mouse.type() != QEvent::MouseButtonPress) return drag_.pressed;
  const SkinElementSpec* element = surface_->elementAt(mouse.position().toPoint());
  return element != nullptr && element->name == kTitleBarElement;
}

bool MainView::eventFilter(QObject* watched, QEvent* event) {
  // Picker events still pass on to their widgets, so the filter returns false for them.
  if (pickerEvent(watched, event)) return false;
  const auto* mouse = dynamic_cast<QMouseEvent*>(event);
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == control(kPreviewPanel)) window_.controlMouseDown(kPreviewPanel);
    if (list_ != nullptr && watched == list_->viewport()) window_.controlMouseDown(kJobList);
  }
  const bool keyEvent =
      event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
  if (watched == control(kRenameBox) && keyEvent &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    // The rename box keeps Escape from the window's shortcut: there it closes the box.
    if (event->type() == QEvent::ShortcutOverride) {
      event->accept();
      return true;
    }
    window_.edt_titKeyUp(Key::Escape);
    return true;
  }
  if (mouse != nullptr && (watched == control(kTitleImage) || isTitleBar(watched, *mouse))) {
    const QPoint at = mouse->position().toPoint();
    if (event->type() == QEvent::MouseButtonPress) {
      drag_.mouseDown(mouse->button() == Qt::LeftButton, Point{at.x(), at.y()});
    } else if (event->type() == QEvent::MouseMove) {
      // The drag returns a position only while the left button is held down after a press on the
      // bar.
      const auto moved = drag_.mouseMove(mouse->buttons() & Qt::LeftButton, Point{at.x(), at.y()},
                                         Point{x(), y()});
      if (moved) move(moved->x, moved->y);
    } else if (event->type() == QEvent::MouseButtonRelease) {
      drag_.mouseUp();
    }
    return false;
  }
  if (watched == control(kProgramIcon) && event->type() == QEvent::MouseButtonRelease) {
    window_.click(kProgramIcon);
    return false;
  }
  if (list_ != nullptr && watched == list_->viewport() && event->type() == QEvent::MouseMove &&
      mouse != nullptr && (mouse->buttons() & Qt::LeftButton)) {
    // Selecting rows by dragging hands the selection to the core as the mouse moves; the
    // enabled commands follow it there.
    syncSelectionToCore();
  }
  // Every other event continues to its widget unchanged.
  return QWidget::eventFilter(watched, event);
}
