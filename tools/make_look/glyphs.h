#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

/// The icons of the image buttons, each a small drawing of lines and shapes.
enum class Glyph {
  Plus,        ///< add files
  FolderPlus,  ///< add a folder
  Minus,       ///< remove
  Clear,       ///< clear the list: list lines with an X
  Info,        ///< properties: "i" in a circle
  Gear,        ///< settings
  Back,        ///< previous: two triangles pointing left
  Play,        ///< play triangle
  Next,        ///< triangle and bar
  Stop,        ///< square
  Scissors,    ///< trim
  Camera,      ///< snapshot
  Globe,       ///< web site
  Pause,       ///< two bars
};

/// Paints `glyph` in `color` so that its 24-unit design grid fills the square `box`.
void paintGlyph(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& color);

/// The film frame with a play triangle that marks the product, in `color`, filling the square
/// `box`; the perforations and the triangle are cut out, so the background shows through.
void paintFilmGlyph(QPainter& painter, const QRectF& box, const QColor& color);
