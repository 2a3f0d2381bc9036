#pragma once

#include <string>

/// The refusal "a conversion is running": the only text that can be looked up during a run.
inline constexpr int kConversionRunningText = 26;
/// The refusal "a preview is running".
inline constexpr int kPreviewActiveText = 27;

/// Numbered texts of the language table (hints, refusals, questions, captions).
class TextLookup {
 public:
  virtual ~TextLookup() = default;
  /// Text number `number`; empty when it cannot be found or may not be looked up now.
  virtual std::string text(int number) = 0;
};
