#include "tests/support/comma_locale.h"

#include <clocale>

// The C runtime's printf family follows its own locale, which takes Windows' locale names; the
// C++ library of this build knows only the classic locale, so only the C runtime switches.
ScopedCommaLocale::ScopedCommaLocale(const TempFolder&) {
  active_ = std::setlocale(LC_ALL, "German_Germany.1252") != nullptr;
}

ScopedCommaLocale::~ScopedCommaLocale() {
  if (active_) std::setlocale(LC_ALL, "C");
}
