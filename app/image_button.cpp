/*
 * Draws one of three bitmaps, chosen by state and stretched to the button's size. A disabled
 * button comes first, then a pressed one (its mouse-over bitmap shifted down a pixel), then hover,
 * else normal. setBitmaps empties the cache only when a file name changes. Entering and leaving
 * repaint the button so hover shows.
 */
#include "app/image_button.h"

#include <QPainter>

#include "model/palette.h"

ImageButton::ImageButton(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  // Clicks do not take the keyboard focus from other controls.
  setFocusPolicy(Qt::NoFocus);
}

void ImageButton::setBitmaps(const QString& normal, const QString& mouseOver,
                             const QString& disabled) {
  // Unchanged names keep the cached pixmaps and skip the repaint.
  if (files_[0] == normal && files_[1] == mouseOver && files_[2] == disabled) return;
  files_[0] = normal;
  files_[1] = mouseOver;
  files_[2] = disabled;
  for (std::optional<QPixmap>& bitmap : bitmaps_) bitmap.reset();
  update();
}

const QPixmap& ImageButton::bitmap(State state) {
  std::optional<QPixmap>& bitmap = bitmaps_[state];
  if (!bitmap) bitmap.emplace(files_[state]);
  return *bitmap;
}

void ImageButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  State state = Normal;
  int lower = 0;
  if (!isEnabled()) {
    state = Disabled;
  } else if (isDown()) {
    state = MouseOver;
    lower = 1;
  } else if (underMouse()) {
    state = MouseOver;
  }
  const QPixmap& shown = bitmap(state);
  // A failed load leaves a null pixmap in the cache, so that file is not read again. A frame in
  // text colour stands in for it.
  if (shown.isNull()) {
    painter.setPen(QColor(isEnabled() ? kText : kDimmedText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    return;
  }
  painter.drawPixmap(QRect(0, lower, width(), height()), shown);
}

void ImageButton::enterEvent(QEnterEvent* event) {
  update();
  QAbstractButton::enterEvent(event);
}

void ImageButton::leaveEvent(QEvent* event) {
  update();
  QAbstractButton::leaveEvent(event);
}
