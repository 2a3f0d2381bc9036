#pragma once

#include <QFont>
#include <QString>

// The one font family of the look and its sizes.

/// Pixel size of button labels.
inline constexpr int kLabelPixelSize = 12;
/// Pixel size of the product name in the title images.
inline constexpr int kTitlePixelSize = 15;
/// Smallest pixel size a text may shrink to so that it fits.
inline constexpr int kSmallestPixelSize = 10;

/// "DejaVu Sans" at `pixelSize`, or the default sans-serif family when it is not installed;
/// antialiased in grey levels (no colour fringes in the bitmaps) and fully hinted.
QFont lookFont(int pixelSize, bool bold = false);

/// `font` shrunk one pixel at a time until `text` fits in `width` pixels, but not below
/// kSmallestPixelSize.
QFont fittedFont(QFont font, const QString& text, int width);
