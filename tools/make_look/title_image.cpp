#include "tools/make_look/title_image.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include "model/palette.h"
#include "tools/make_look/fonts.h"
#include "tools/make_look/glyphs.h"

namespace {

/// The film glyph: its side and its distance from the left edge, in pixels.
constexpr int kGlyphSize = 24;
constexpr int kGlyphLeft = 3;
/// Distance of the name from the left edge and room kept free after it, in pixels.
constexpr int kNameLeft = kGlyphLeft + kGlyphSize + 7;
constexpr int kNameRightMargin = 4;

}  // namespace

QString productName(const QString& titleName) {
  if (titleName == QStringLiteral("videoconverter")) return QStringLiteral("Video Converter");
  QString spaced = titleName;
  spaced.replace(QLatin1Char('-'), QLatin1Char(' ')).replace(QLatin1Char('_'), QLatin1Char(' '));
  QStringList words = spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // Product and format names keep the spelling their makers gave them.
  static const QStringList kSpelled{"iPod", "iPhone", "gPhone", "PSP", "MP3", "MP4", "AVI",
                                    "MKV",  "MPEG",   "WMV",    "FLV", "3GP", "DVD"};
  for (QString& word : words) {
    word[0] = word[0].toUpper();
    for (const QString& spelled : kSpelled) {
      if (word.compare(spelled, Qt::CaseInsensitive) == 0) word = spelled;
    }
  }
  return words.join(QLatin1Char(' '));
}

QImage paintTitle(const QString& name) {
  QImage image(kTitleWidth, kTitleHeight, QImage::Format_RGB32);
  image.fill(QColor(kSurface));
  {
    QPainter painter(&image);
    const qreal glyphTop = (kTitleHeight - kGlyphSize) / 2.0;
    paintFilmGlyph(painter, QRectF(kGlyphLeft, glyphTop, kGlyphSize, kGlyphSize), QColor(kAccent));

    const int room = kTitleWidth - kNameLeft - kNameRightMargin;
    const QFont font = fittedFont(lookFont(kTitlePixelSize, true), name, room);
    const QFontMetrics metrics(font);
    // The cap height is centred, so the name sits level with the glyph whatever its letters.
    const int baseline = (kTitleHeight + metrics.capHeight()) / 2;
    painter.setFont(font);
    painter.setPen(QColor(kText));
    painter.drawText(QPoint(kNameLeft, baseline), metrics.elidedText(name, Qt::ElideRight, room));
  }
  return image.convertToFormat(QImage::Format_RGB888);
}
