#include "tools/make_look/picker_art.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <string_view>

#include "model/palette.h"
#include "profiles/catalogue.h"
#include "tools/make_look/fonts.h"

namespace {

struct CategoryLook {
  const char* label;   ///< shown in the category column
  const char* short_;  ///< shown in the icon
};

constexpr std::array<CategoryLook, 14> kCategories{{
    {"General Video", "VIDEO"},
    {"Audio", "AUDIO"},
    {"iPod", "iPod"},
    {"iPhone", "iPhone"},
    {"Google Phone", "gPhone"},
    {"Apple TV", "TV"},
    {"PSP / PS3", "PSP"},
    {"Xbox 360", "XBOX"},
    {"Mobile Phone", "3GP"},
    {"Pocket PC", "PPC"},
    {"Portable Player", "PMP"},
    {"HD Video", "HD"},
    {"Flash Video", "FLV"},
    {"Modern Formats", "NEW"},
}};

/// Labels of the group buttons 2..5, which open the nested panels.
constexpr std::array<const char*, 4> kGroups{"AVI", "MPEG", "MP4", "MKV"};

/// Left edge, width and height of the extension badge of a row.
constexpr int kBadgeLeft = 12;
constexpr int kBadgeWidth = 46;
constexpr int kBadgeHeight = 20;
constexpr int kTextLeft = kBadgeLeft + kBadgeWidth + 10;
constexpr int kRightMargin = 10;
/// A row taller than this keeps its face at the top and the rest plain.
constexpr int kTallestFace = 53;
constexpr int kFaceOfTallRow = 48;
constexpr int kAccentBarWidth = 3;

QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

/// A fresh 24-bit picture filled with the face colour of its state.
QImage newPicture(int width, int height, Rgb fill) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(fill));
  return image;
}

QImage finished(const QImage& image) {
  return image.convertToFormat(QImage::Format_RGB888);
}

/// The face of a row: its background, the divider under it, and the accent bar when
/// highlighted. Returns the rectangle the face covers.
QRect paintFace(QPainter& painter, int width, int height, bool highlighted) {
  const int faceHeight = height > kTallestFace ? kFaceOfTallRow : height;
  const QRect face(0, 0, width, faceHeight);
  painter.fillRect(face, QColor(highlighted ? kHoverSurface : kRaisedSurface));
  painter.fillRect(QRect(0, faceHeight - 1, width, 1), QColor(kBorder));
  if (highlighted) painter.fillRect(QRect(0, 0, kAccentBarWidth, faceHeight - 1), QColor(kAccent));
  return face;
}

/// The extension badge: outlined at rest, filled with `colour` when highlighted.
void paintBadge(QPainter& painter, const QRect& face, const QString& text, Rgb colour,
                bool highlighted) {
  const QRectF badge(kBadgeLeft + 0.5, face.center().y() - kBadgeHeight / 2.0 + 0.5,
                     kBadgeWidth - 1, kBadgeHeight - 1);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(colour), 1));
  painter.setBrush(highlighted ? QBrush(QColor(colour)) : Qt::NoBrush);
  painter.drawRoundedRect(badge, 4, 4);
  const QFont font = fittedFont(lookFont(kLabelPixelSize - 1, true), text, kBadgeWidth - 6);
  painter.setFont(font);
  painter.setPen(QColor(highlighted ? kOnAccent : colour));
  painter.drawText(badge, Qt::AlignCenter, text);
}

/// `text` in the room right of the badge: one line when it fits, else wrapped onto two lines,
/// shrinking the font until it fits.
void paintRowText(QPainter& painter, const QRect& face, const QString& text, bool highlighted) {
  const QRect room(kTextLeft, face.top() + 2, face.width() - kTextLeft - kRightMargin,
                   face.height() - 5);
  QFont font = lookFont(kLabelPixelSize);
  while (font.pixelSize() > kSmallestPixelSize &&
         QFontMetrics(font).boundingRect(room, Qt::TextWordWrap, text).height() > room.height()) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  painter.setFont(font);
  painter.setPen(QColor(highlighted ? kOnAccent : kText));
  painter.drawText(room, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text);
}

/// A display name split into its title and its upper-cased extension: "MP4 - H.264 Video
/// Mini(*.mp4)" gives "MP4 - H.264 Video Mini" and "MP4".
std::pair<QString, QString> splitDisplayName(std::string_view displayName) {
  const QString name = fromUtf8(displayName);
  const qsizetype open = name.lastIndexOf(QStringLiteral("(*."));
  if (open < 0) return {name, QString()};
  QString extension = name.mid(open + 3);
  extension.chop(1);
  return {name.left(open).trimmed(), extension.toUpper()};
}

}  // namespace

QImage paintCategory(int number, int width, int height, bool highlighted) {
  QImage image = newPicture(width, height, highlighted ? kAccent : kRaisedSurface);
  {
    QPainter painter(&image);
    painter.fillRect(QRect(0, height - 1, width, 1), QColor(highlighted ? kAccent : kBorder));
    const QString label = QString::fromLatin1(kCategories[size_t(number - 1)].label);
    painter.setFont(fittedFont(lookFont(kLabelPixelSize, highlighted), label, width - 34));
    painter.setPen(QColor(highlighted ? kOnAccent : kText));
    painter.drawText(QRect(12, 0, width - 34, height - 1), Qt::AlignVCenter | Qt::AlignLeft, label);
    // The arrow says the category's panel opens to the right.
    painter.setPen(QColor(highlighted ? kOnAccent : kDimmedText));
    painter.drawText(QRect(width - 22, 0, 14, height - 1), Qt::AlignCenter, QString(QChar(0x203A)));
  }
  return finished(image);
}

QImage paintPickerRow(int number, int width, int height, bool highlighted) {
  const ProfileEntry* profile = findProfile(number);
  const bool group = number >= 2 && number <= 5;
  // Blank rows and fillers: the panel's plain face in both looks.
  if (!group && (profile == nullptr || number == 13 || number == 14)) {
    return paintPickerPlain(width, height, false);
  }
  QImage image = newPicture(width, height, kRaisedSurface);
  {
    QPainter painter(&image);
    const QRect face = paintFace(painter, width, height, highlighted);
    if (group) {
      const QString label = QString::fromLatin1(kGroups[size_t(number - 2)]);
      paintBadge(painter, face, label, kAccent, highlighted);
      paintRowText(painter, QRect(0, 0, width - 24, face.height()),
                   label + QStringLiteral(" formats"), highlighted);
      painter.setPen(QColor(highlighted ? kOnAccent : kDimmedText));
      painter.drawText(QRect(width - 26, 0, 16, face.height()), Qt::AlignCenter,
                       QString(QChar(0x203A)));
    } else {
      const auto [title, extension] = splitDisplayName(profile->displayName);
      paintBadge(painter, face, extension, isAudioOnly(number) ? kAmber : kAccent, highlighted);
      paintRowText(painter, face, title, highlighted);
    }
  }
  return finished(image);
}

QImage paintPickerPlain(int width, int height, bool framed) {
  QImage image = newPicture(width, height, kRaisedSurface);
  if (framed) {
    QPainter painter(&image);
    painter.setPen(QColor(kBorder));
    painter.drawRect(0, 0, width - 1, height - 1);
  }
  return finished(image);
}

QImage paintPageLink(int width, int height, bool forward) {
  QImage image = newPicture(width, height, kSurface);
  {
    QPainter painter(&image);
    painter.setFont(lookFont(kSmallestPixelSize));
    painter.setPen(QColor(kAccentHover));
    const QString text = forward ? QStringLiteral("More profiles \u203A")
                                 : QStringLiteral("\u2039 Back to the first page");
    painter.drawText(QRect(10, 0, width - 20, height),
                     Qt::AlignVCenter | (forward ? Qt::AlignRight : Qt::AlignLeft), text);
  }
  return finished(image);
}

QImage paintCategoryIcon(int number) {
  constexpr int kSide = 48;
  QImage image = newPicture(kSide, kSide, kRaisedSurface);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kAccent));
    painter.drawRoundedRect(QRectF(2, 2, kSide - 4, kSide - 4), 8, 8);
    const QString text = QString::fromLatin1(kCategories[size_t(number - 1)].short_);
    painter.setFont(fittedFont(lookFont(kLabelPixelSize + 1, true), text, kSide - 8));
    painter.setPen(QColor(kOnAccent));
    painter.drawText(QRect(0, 0, kSide, kSide), Qt::AlignCenter, text);
  }
  return finished(image);
}
