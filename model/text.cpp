/*
 * Small text helpers: ASCII-only lower-casing, strict decimal parsing built on from_chars with an
 * int narrowing on top, and escaping of control bytes as "\xNN".
 */
#include "model/text.h"

#include <charconv>
#include <cstdio>
#include <limits>

std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    // Bytes outside A to Z, including the bytes of UTF-8 letters, stay as they are.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::optional<int64_t> parseInteger(std::string_view text) {
  // from_chars takes a '-' but no '+'; a '+' followed by another sign is no number.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return std::nullopt;
  }
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The stop != end test refuses trailing text, so "4x" and "4 " give nothing; a value past 64
  // bits makes from_chars report result_out_of_range.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::optional<int> parseInt(std::string_view text) {
  const std::optional<int64_t> value = parseInteger(text);
  if (!value || *value < std::numeric_limits<int>::min() ||
      *value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

std::string escapeControls(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      escaped += c;
      continue;
    }
    // Four characters plus the terminator: "\x7f" fills code exactly.
    char code[5];
    std::snprintf(code, sizeof code, "\\x%02x", byte);
    escaped += code;
  }
  return escaped;
}
