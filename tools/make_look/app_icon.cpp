#include "tools/make_look/app_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "model/palette.h"

namespace {

/// The rounded square: its distance from the image's edges and its corner radius.
constexpr qreal kInset = 12;
constexpr qreal kCornerRadius = 52;
/// The perforations along the left edge.
constexpr int kHoleCount = 5;
constexpr qreal kHoleLeft = 32;
constexpr qreal kHoleWidth = 22;
constexpr qreal kHoleHeight = 18;
constexpr qreal kHoleStep = 38;

QPainterPath perforations() {
  QPainterPath holes;
  const qreal firstTop = (kAppIconSize - (kHoleCount - 1) * kHoleStep - kHoleHeight) / 2;
  for (int hole = 0; hole < kHoleCount; ++hole) {
    holes.addRoundedRect(QRectF(kHoleLeft, firstTop + hole * kHoleStep, kHoleWidth, kHoleHeight), 4,
                         4);
  }
  return holes;
}

}  // namespace

QImage paintAppIcon() {
  QImage image(kAppIconSize, kAppIconSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath square;
    const qreal side = kAppIconSize - 2 * kInset;
    square.addRoundedRect(QRectF(kInset, kInset, side, side), kCornerRadius, kCornerRadius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kAccent));
    painter.drawPath(square.subtracted(perforations()));

    // The triangle sits right of the middle, balancing the perforations on the left.
    const QPolygonF play{{QPointF(100, 72), QPointF(100, 184), QPointF(196, 128)}};
    painter.setPen(QPen(QColor(kOnAccent), 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(kOnAccent));
    painter.drawPolygon(play);
  }
  return image.convertToFormat(QImage::Format_ARGB32);
}
