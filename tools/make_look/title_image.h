#pragma once

#include <QImage>
#include <QString>

/// Width and height of a title image, in pixels.
inline constexpr int kTitleWidth = 200;
inline constexpr int kTitleHeight = 30;

/// The name shown for the program whose base name is `titleName`: "Video Converter" for
/// "videoconverter", else the words of `titleName` (split at '-', '_' and spaces), each with a
/// capital first letter and product and format names spelled as their makers do
/// ("ipod-converter" gives "iPod Converter", "mp3-converter" "MP3 Converter").
QString productName(const QString& titleName);

/// The title bitmap: the film glyph in the accent colour at the left, then `name` in bold,
/// shrunk or shortened to fit; 24-bit colour on the window's surface.
QImage paintTitle(const QString& name);
