#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

#include "app/main_view.h"
#include "app/qt_text.h"
#include "profiles/picker_panels.h"
#include "shell/control_registry.h"

namespace {

/// A picture of the picker: it shows a bitmap at its own size and reports the mouse moving
/// over it.
QLabel* newPicture(std::string_view name, QWidget* parent) {
  auto* picture = new QLabel(parent);
  picture->setObjectName(qtText(name));
  picture->setMouseTracking(true);
  return picture;
}

QFrame* newPanel(std::string_view name, QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(qtText(name));
  panel->hide();
  return panel;
}

}  // namespace

bool MainView::pickerNeeded(const std::string& name, const UiElement* element) const {
  if (!pickerPictures_.empty() || element == nullptr || !element->visible) return false;
  return name == kPickerColumn || name == "pl_back" || findPickerPanel(name) != nullptr;
}

void MainView::createPicker() {
  // Made after every other control, so the picker lies over them: the backdrop lowest, then
  // the column and the category pages, and the nested panels, last in the table, in front.
  std::vector<std::string> names;
  const auto addPicture = [&](std::string_view name, QWidget* parent) {
    QLabel* picture = newPicture(name, parent);
    picture->installEventFilter(this);
    pickerPictures_.insert(picture);
    controls_[std::string(name)] = picture;
    names.emplace_back(name);
  };
  const auto addPanel = [&](std::string_view name) {
    QFrame* panel = newPanel(name, this);
    controls_[std::string(name)] = panel;
    names.emplace_back(name);
    return panel;
  };

  addPicture("Image13", addPanel("pl_back"));
  QFrame* column = addPanel(kPickerColumn);
  for (const PickerCategory& category : pickerCategories()) addPicture(category.picture, column);
  addPicture(kCategoryFooter, column);
  for (const PickerPanel& panel : pickerPanels()) {
    QFrame* frame = addPanel(panel.name);
    for (const PickerRow& row : panel.rows) addPicture("btim_" + std::to_string(row.number), frame);
    if (!panel.link.name.empty()) addPicture(panel.link.name, frame);
  }
  // The core set these elements up long before; show what it holds now.
  for (const std::string& name : names) bind(name);
}

bool MainView::pickerEvent(QObject* watched, QEvent* event) {
  auto* picture = dynamic_cast<QLabel*>(watched);
  if (picture == nullptr || !pickerPictures_.contains(picture)) return false;
  const std::string name = picture->objectName().toStdString();
  if (event->type() == QEvent::MouseMove) {
    window_.picker.mouseMove(name);
  } else if (event->type() == QEvent::MouseButtonRelease &&
             static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    window_.click(name);
  }
  return true;
}
