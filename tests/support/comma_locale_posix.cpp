#include "tests/support/comma_locale.h"

#include <locale>
#include <stdexcept>

namespace {

constexpr const char* kCommaLocale = "de_DE.UTF-8";

bool canUse(const char* name) {
  try {
    std::locale probe(name);
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

}  // namespace

// A system without the German locale gets one built by localedef into `folder`, which LOCPATH
// then names to the C library.
ScopedCommaLocale::ScopedCommaLocale(const TempFolder& folder) {
  if (!canUse(kCommaLocale)) {
    if (runProgram({"localedef", "-i", "de_DE", "-f", "UTF-8", folder.file(kCommaLocale)}) != 0) {
      return;
    }
    localePath_.emplace("LOCPATH", folder.path().string());
    if (!canUse(kCommaLocale)) return;
  }
  std::locale::global(std::locale(kCommaLocale));
  active_ = true;
}

ScopedCommaLocale::~ScopedCommaLocale() {
  if (active_) std::locale::global(std::locale::classic());
}
