/*
 * Provides the look's font, which is built the same way every time, and shrinks it until a given
 * text fits a given width.
 */
#include "tools/make_look/fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

QFont lookFont(int pixelSize, bool bold) {
  // The static lambda runs only once, so the installed families are looked up once per process.
  static const QString family = [] {
    const QString preferred = QStringLiteral("DejaVu Sans");
    if (QFontDatabase::families().contains(preferred)) return preferred;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }();
  QFont font(family);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

QFont fittedFont(QFont font, const QString& text, int width) {
  // Shrinking stops at kSmallestPixelSize even when the text is still too wide; a 12-pixel label
  // tries 11 and then 10 and stops there.
  while (font.pixelSize() > kSmallestPixelSize &&
         QFontMetrics(font).horizontalAdvance(text) > width) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  return font;
}
