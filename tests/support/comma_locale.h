#pragma once

#include <optional>

#include "tests/support/test_env.h"

/// Switches the C library and the C++ global locale to one that writes numbers with a decimal
/// comma, for as long as it lives, and back to the classic locale at its end. When the system
/// offers no such locale, `active()` is false and nothing changed. `folder` may hold a locale the
/// switch had to build for itself.
class ScopedCommaLocale {
 public:
  explicit ScopedCommaLocale(const TempFolder& folder);
  ~ScopedCommaLocale();
  ScopedCommaLocale(const ScopedCommaLocale&) = delete;
  ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

  bool active() const { return active_; }

 private:
  std::optional<ScopedEnvironment> localePath_;
  bool active_ = false;
};
