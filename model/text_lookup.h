#pragma once

#include <string>

/// Numbered texts of the language table (hints, refusals, questions, captions).
class TextLookup {
 public:
  virtual ~TextLookup() = default;
  /// Text number `number`; empty when it cannot be found or may not be looked up now.
  virtual std::string text(int number) = 0;
};
