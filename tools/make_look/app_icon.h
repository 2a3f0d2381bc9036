#pragma once

#include <QImage>

/// Width and height of the application icon, in pixels.
inline constexpr int kAppIconSize = 256;

/// The application icon with transparency: a rounded square in the accent colour, a white play
/// triangle, and a film strip's perforations cut out along its left edge.
QImage paintAppIcon();
