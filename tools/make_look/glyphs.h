#pragma once

#include <QColor>
#include <QRectF>

#include "shell/button_look.h"

class QPainter;

/// Paints `glyph` in `color` so that its 24-unit design grid fills the square `box`.
void paintGlyph(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& color);

/// The film frame with a play triangle that marks the product, in `color`, filling the square
/// `box`; the perforations and the triangle are cut out, so the background shows through.
void paintFilmGlyph(QPainter& painter, const QRectF& box, const QColor& color);
