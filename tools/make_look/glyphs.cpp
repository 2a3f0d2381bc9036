/*
 * Draws the button icons as vector shapes on a 24-unit grid. paintGlyph and paintFilmGlyph each
 * hand a drawing to inGrid, which maps the grid onto the target box and restores the painter once
 * the drawing is done. paintGlyph switches on the Glyph value to one draw function per icon. Pen
 * widths are given in grid units, so they grow and shrink with the box; in a 24-pixel box one unit
 * is one pixel.
 */
#include "tools/make_look/glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

namespace {

/// Width of the outlines, in grid units.
constexpr qreal kStroke = 2.0;

// Round caps and joins give line ends and corners a rounded look. The width is scaled by inGrid:
// in a 48-pixel box, the default 2 units draws a 4-pixel line.
QPen strokePen(const QColor& color, qreal width = kStroke) {
  return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

/// Outlines with round ends, nothing filled.
void useStroke(QPainter& painter, const QColor& color, qreal width = kStroke) {
  painter.setPen(strokePen(color, width));
  painter.setBrush(Qt::NoBrush);
}

/// Solid shapes; the thin pen of the same colour softens their corners.
void useFill(QPainter& painter, const QColor& color) {
  // The 1-unit pen is centred on the edge, so it makes the shape half a unit larger on every side.
  painter.setPen(strokePen(color, 1.0));
  painter.setBrush(color);
}

QPolygonF triangle(QPointF a, QPointF b, QPointF c) {
  return QPolygonF{{a, b, c}};
}

void drawPlus(QPainter& painter, const QColor& color) {
  useStroke(painter, color);
  // Both bars run from 5 to 19 across the centre at 12, which leaves 5 units free on each side.
  painter.drawLine(QPointF(5, 12), QPointF(19, 12));
  painter.drawLine(QPointF(12, 5), QPointF(12, 19));
}

void drawFolderPlus(QPainter& painter, const QColor& color) {
  useStroke(painter, color);
  // The points (3,5), (9,5) and (11,8) form the folder's tab, and the body then runs from y 8 down
  // to 19.
  painter.drawPolygon(QPolygonF{{{3, 19}, {3, 5}, {9, 5}, {11, 8}, {21, 8}, {21, 19}}});
  painter.drawLine(QPointF(9, 14), QPointF(15, 14));
  painter.drawLine(QPointF(12, 11), QPointF(12, 17));
}

void drawMinus(QPainter& painter, const QColor& color) {
  useStroke(painter, color);
  painter.drawLine(QPointF(5, 12), QPointF(19, 12));
}

void drawClear(QPainter& painter, const QColor& color) {
  useStroke(painter, color);
  // Three lines of decreasing length stand for a list, with a small cross drawn at the lower
  // right.
  painter.drawLine(QPointF(3, 6), QPointF(17, 6));
  painter.drawLine(QPointF(3, 11), QPointF(12, 11));
  painter.drawLine(QPointF(3, 16), QPointF(9, 16));
  painter.drawLine(QPointF(14, 12), QPointF(21, 19));
  painter.drawLine(QPointF(21, 12), QPointF(14, 19));
}

void drawInfo(QPainter& painter, const QColor& color) {
  // The ring is drawn a little thinner than the stem below the dot.
  useStroke(painter, color, 1.8);
  painter.drawEllipse(QPointF(12, 12), 9.5, 9.5);
  useStroke(painter, color);
  painter.drawLine(QPointF(12, 11), QPointF(12, 17));
  useFill(painter, color);
  painter.drawEllipse(QPointF(12, 7.3), 1.2, 1.2);
}

void drawGear(QPainter& painter, const QColor& color) {
  // Each tooth is one bar turned by 360/8 = 45 degrees about the centre. The bar spans x 10.2 to
  // 13.8, which is centred on 12, and y 2 to 8, so it overlaps the wheel's edge at y 5.5 and joins
  // it in the union.
  constexpr int kTeeth = 8;
  QPainterPath wheel;
  wheel.addEllipse(QPointF(12, 12), 6.5, 6.5);
  for (int tooth = 0; tooth < kTeeth; ++tooth) {
    QPainterPath bar;
    bar.addRoundedRect(QRectF(10.2, 2, 3.6, 6), 0.8, 0.8);
    QTransform turn;
    // Moving to the centre, rotating and then moving back turns the bar about (12,12) rather than
    // about the grid's origin.
    turn.translate(12, 12);
    turn.rotate(360.0 * tooth / kTeeth);
    turn.translate(-12, -12);
    wheel = wheel.united(turn.map(bar));
  }
  QPainterPath hole;
  hole.addEllipse(QPointF(12, 12), 3.2, 3.2);
  // With no pen, no outline is drawn around the hole, so it stays the full 3.2 radius.
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawPath(wheel.subtracted(hole));
}

void drawBack(QPainter& painter, const QColor& color) {
  useFill(painter, color);
  // Two left-pointing triangles meet at x 12, so together they span 3.5 to 20.5.
  painter.drawPolygon(triangle({12, 6}, {12, 18}, {3.5, 12}));
  painter.drawPolygon(triangle({20.5, 6}, {20.5, 18}, {12, 12}));
}

void drawPlay(QPainter& painter, const QColor& color) {
  useFill(painter, color);
  painter.drawPolygon(triangle({7.5, 4.5}, {7.5, 19.5}, {19.5, 12}));
}

void drawNext(QPainter& painter, const QColor& color) {
  useFill(painter, color);
  painter.drawPolygon(triangle({5, 5.5}, {5, 18.5}, {15.5, 12}));
  // The bar stands one unit to the right of the triangle's tip at 15.5.
  painter.drawRoundedRect(QRectF(16.5, 5.5, 2.5, 13), 0.6, 0.6);
}

void drawStop(QPainter& painter, const QColor& color) {
  useFill(painter, color);
  painter.drawRoundedRect(QRectF(6, 6, 12, 12), 1.5, 1.5);
}

void drawScissors(QPainter& painter, const QColor& color) {
  useStroke(painter, color, 1.8);
  painter.drawEllipse(QPointF(7, 17.5), 3.2, 3.2);
  painter.drawEllipse(QPointF(17, 17.5), 3.2, 3.2);
  useStroke(painter, color);
  // The two blades cross above the handles and end at the top, at y 3.5.
  painter.drawLine(QPointF(9, 15), QPointF(18, 3.5));
  painter.drawLine(QPointF(15, 15), QPointF(6, 3.5));
}

void drawCamera(QPainter& painter, const QColor& color) {
  useStroke(painter, color);
  painter.drawPolygon(
      QPolygonF{{{3, 9}, {7.5, 9}, {9.5, 6}, {14.5, 6}, {16.5, 9}, {21, 9}, {21, 20}, {3, 20}}});
  painter.drawEllipse(QPointF(12, 14), 3.3, 3.3);
}

void drawGlobe(QPainter& painter, const QColor& color) {
  useStroke(painter, color, 1.6);
  painter.drawEllipse(QPointF(12, 12), 9.5, 9.5);
  // The narrower ellipse, 4 units wide, draws the meridians inside the outer circle.
  painter.drawEllipse(QPointF(12, 12), 4, 9.5);
  painter.drawLine(QPointF(2.5, 12), QPointF(21.5, 12));
}

void drawPause(QPainter& painter, const QColor& color) {
  useFill(painter, color);
  painter.drawRoundedRect(QRectF(6.5, 5, 3.5, 14), 0.8, 0.8);
  painter.drawRoundedRect(QRectF(14, 5, 3.5, 14), 0.8, 0.8);
}

/// Runs `draw` with the painter's grid mapped onto `box`, then restores the painter.
template <typename Draw>
void inGrid(QPainter& painter, const QRectF& box, Draw draw) {
  // The box is scaled by its size over 24; a 36-pixel box gives a factor of 1.5.
  constexpr qreal kGrid = 24.0;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(box.topLeft());
  // Each axis is scaled separately, so a box that is not square stretches the drawing.
  painter.scale(box.width() / kGrid, box.height() / kGrid);
  draw();
  painter.restore();
}

}  // namespace

void paintGlyph(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& color) {
  // The switch has no default case, so a Glyph value not listed here draws nothing.
  inGrid(painter, box, [&] {
    switch (glyph) {
      case Glyph::Plus:
        return drawPlus(painter, color);
      case Glyph::FolderPlus:
        return drawFolderPlus(painter, color);
      case Glyph::Minus:
        return drawMinus(painter, color);
      case Glyph::Clear:
        return drawClear(painter, color);
      case Glyph::Info:
        return drawInfo(painter, color);
      case Glyph::Gear:
        return drawGear(painter, color);
      case Glyph::Back:
        return drawBack(painter, color);
      case Glyph::Play:
        return drawPlay(painter, color);
      case Glyph::Next:
        return drawNext(painter, color);
      case Glyph::Stop:
        return drawStop(painter, color);
      case Glyph::Scissors:
        return drawScissors(painter, color);
      case Glyph::Camera:
        return drawCamera(painter, color);
      case Glyph::Globe:
        return drawGlobe(painter, color);
      case Glyph::Pause:
        return drawPause(painter, color);
    }
  });
}

void paintFilmGlyph(QPainter& painter, const QRectF& box, const QColor& color) {
  inGrid(painter, box, [&] {
    QPainterPath film;
    film.addRoundedRect(QRectF(1, 3, 22, 18), 2.5, 2.5);
    QPainterPath cutOut;
    // The holes start at left 3, 8, 13 and 18, each 3 units wide, with one row at y 5 and another
    // at y 17.
    for (int hole = 0; hole < 4; ++hole) {
      const qreal left = 3 + hole * 5;
      cutOut.addRoundedRect(QRectF(left, 5, 3, 2), 0.5, 0.5);
      cutOut.addRoundedRect(QRectF(left, 17, 3, 2), 0.5, 0.5);
    }
    cutOut.addPolygon(triangle({9.5, 9}, {9.5, 15}, {15, 12}));
    // Closing the subpath keeps the triangle a closed shape within the cut-out path.
    cutOut.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // Subtracting the cut-out leaves the holes and the triangle unpainted, so whatever lies under
    // the box shows through them.
    painter.drawPath(film.subtracted(cutOut));
  });
}
