#include "tools/make_look/button_face.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "model/palette.h"
#include "tools/make_look/fonts.h"
#include "tools/make_look/glyphs.h"

namespace {

/// Corner radius of the face, in pixels.
constexpr qreal kCornerRadius = 6;
/// Side of the icon above a label, in pixels: one pixel per unit of the glyphs' grid, so their
/// straight lines fall on whole pixels.
constexpr int kLabelledIconSize = 24;
/// Distance of the icon above a label from the top edge, in pixels.
constexpr int kLabelledIconTop = 6;
/// Distance of the label's baseline from the bottom edge, in pixels.
constexpr int kLabelBaselineGap = 8;
/// Room kept free on the left and right of a label, in pixels together.
constexpr int kLabelMargin = 8;
/// Room kept free around the icon of an icon-only button, in pixels on each side.
constexpr int kIconOnlyPadding = 6;

/// The colours of one state of one button.
struct FaceColors {
  QColor face;
  QColor border;
  QColor icon;
  QColor label;
};

FaceColors faceColors(const ButtonDesign& design, ButtonState state) {
  switch (state) {
    case ButtonState::Normal:
      if (design.face.accentFilled) return {kAccent, kAccent, kOnAccent, kOnAccent};
      return {kRaisedSurface, kBorder, design.face.iconColor, kText};
    case ButtonState::Hover:
      if (design.face.accentFilled) return {kAccentHover, kAccentHover, kOnAccent, kOnAccent};
      return {kHoverSurface, kAccent, design.face.iconColor, kText};
    case ButtonState::Disabled:
      return {kDisabledSurface, kDisabledBorder, kDimmedText, kDimmedText};
  }
  return {};
}

/// The rounded face with its outline, inset half a pixel so the 1-pixel line stays sharp.
void paintFrame(QPainter& painter, const QSize& size, const FaceColors& colors) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.face);
  const QRectF outline(0.5, 0.5, size.width() - 1, size.height() - 1);
  painter.drawRoundedRect(outline, kCornerRadius, kCornerRadius);
  painter.restore();
}

/// The label centred across the button with its baseline kLabelBaselineGap above the bottom,
/// shrunk when needed so that it never reaches the outline.
void paintLabel(QPainter& painter, const QSize& size, const QString& label, const QColor& color) {
  const QFont font = fittedFont(lookFont(kLabelPixelSize), label, size.width() - kLabelMargin);
  const QFontMetrics metrics(font);
  const QString shown = metrics.elidedText(label, Qt::ElideRight, size.width() - kLabelMargin);
  const int left = (size.width() - metrics.horizontalAdvance(shown)) / 2;
  painter.save();
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(QPoint(left, size.height() - kLabelBaselineGap), shown);
  painter.restore();
}

/// The square the icon fills: in the upper part above a label, else in the middle.
QRectF iconBox(const QSize& size, bool labelled) {
  if (labelled) {
    const qreal left = (size.width() - kLabelledIconSize) / 2.0;
    return {left, kLabelledIconTop, kLabelledIconSize, kLabelledIconSize};
  }
  const int side = std::min(size.width(), size.height()) - 2 * kIconOnlyPadding;
  return {(size.width() - side) / 2.0, (size.height() - side) / 2.0, qreal(side), qreal(side)};
}

}  // namespace

std::string_view stateSuffix(ButtonState state) {
  switch (state) {
    case ButtonState::Normal:
      return "";
    case ButtonState::Hover:
      return "on";
    case ButtonState::Disabled:
      return "D";
  }
  return "";
}

QImage paintButton(const ButtonDesign& design, ButtonState state) {
  const QSize size(design.width, design.height);
  const FaceColors colors = faceColors(design, state);
  const QString label =
      QString::fromUtf8(design.face.label.data(), qsizetype(design.face.label.size()));
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor(kSurface));
  {
    QPainter painter(&image);
    paintFrame(painter, size, colors);
    paintGlyph(painter, design.face.glyph, iconBox(size, !label.isEmpty()), colors.icon);
    if (!label.isEmpty()) paintLabel(painter, size, label, colors.label);
  }
  return image.convertToFormat(QImage::Format_RGB888);
}
