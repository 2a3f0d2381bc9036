#include "app/image_button.h"

#include <QPainter>

ImageButton::ImageButton(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
}

void ImageButton::setBitmaps(const QString& normal, const QString& mouseOver,
                             const QString& disabled) {
  if (files_[0] == normal && files_[1] == mouseOver && files_[2] == disabled) return;
  files_[0] = normal;
  files_[1] = mouseOver;
  files_[2] = disabled;
  normal_.load(normal);
  mouseOver_.load(mouseOver);
  disabled_.load(disabled);
  update();
}

void ImageButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPixmap* shown = &normal_;
  int lower = 0;
  if (!isEnabled()) {
    shown = &disabled_;
  } else if (isDown()) {
    shown = &mouseOver_;
    lower = 1;
  } else if (underMouse()) {
    shown = &mouseOver_;
  }
  if (shown->isNull()) {
    painter.setPen(isEnabled() ? QColor("#E6E9EF") : QColor("#6B7280"));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    return;
  }
  painter.drawPixmap(QRect(0, lower, width(), height()), *shown);
}

void ImageButton::enterEvent(QEnterEvent* event) {
  update();
  QAbstractButton::enterEvent(event);
}

void ImageButton::leaveEvent(QEvent* event) {
  update();
  QAbstractButton::leaveEvent(event);
}
