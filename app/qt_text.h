#pragma once

#include <QString>
#include <string_view>

/// `text`, UTF-8, as Qt's string: the core's names of controls become object names this way.
inline QString qtText(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
