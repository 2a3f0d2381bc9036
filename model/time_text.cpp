#include "model/time_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

std::string hhmmssFromSeconds(int64_t seconds) {
  const int64_t hours = seconds / 3600;
  const int64_t minutes = (seconds - 3600 * hours) / 60;
  char text[80];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                static_cast<long long>(minutes), static_cast<long long>(seconds % 60));
  return text;
}

std::string timeLeftText(double seconds) {
  // Not-a-number fails every comparison: it is nothing left, as is any time below zero.
  const int64_t whole = seconds > 0 ? static_cast<int64_t>(std::ceil(seconds)) : 0;
  const int64_t hours = whole / 3600;
  const int64_t minutes = whole / 60 % 60;
  char text[80];
  if (hours > 0) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(whole % 60));
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(minutes),
                  static_cast<long long>(whole % 60));
  }
  return text;
}

std::string secondsText(double seconds) {
  // Far beyond any media's length, and still inside 64 bits once in microseconds.
  constexpr double kLongest = 1e12;
  if (!(seconds > 0)) return "0.000";
  // First to the microsecond, the encoder's own unit, which takes away the error of the binary
  // fraction (2.3 is stored as 2.2999…); then cut to the millisecond.
  const long long micro = std::llround(std::min(seconds, kLongest) * 1e6);
  char text[40];
  std::snprintf(text, sizeof text, "%lld.%03lld", micro / 1000000, micro / 1000 % 1000);
  return text;
}

namespace {

int twoDigits(std::string_view text, size_t at) {
  const char high = text[at];
  const char low = text[at + 1];
  if (high < '0' || high > '9' || low < '0' || low > '9') return -1;
  return (high - '0') * 10 + (low - '0');
}

}  // namespace

int32_t secondsFromHhmmss(std::string_view text) {
  if (text.size() < 8) return 0;
  const int hours = twoDigits(text, 0);
  const int minutes = twoDigits(text, 3);
  const int seconds = twoDigits(text, 6);
  if (hours < 0 || minutes < 0 || seconds < 0) return 0;
  return hours * 3600 + minutes * 60 + seconds;
}

std::optional<int64_t> parseClock(std::string_view text) {
  const size_t first = text.find(':');
  if (first == std::string_view::npos || first == 0 || text.size() != first + 6 ||
      text[first + 3] != ':') {
    return std::nullopt;
  }
  const int minutes = twoDigits(text, first + 1);
  const int seconds = twoDigits(text, first + 4);
  if (minutes < 0 || minutes >= 60 || seconds < 0 || seconds >= 60) return std::nullopt;
  int64_t hours = 0;
  for (const char digit : text.substr(0, first)) {
    if (digit < '0' || digit > '9' || hours > (INT64_MAX - 9) / 10) return std::nullopt;
    hours = hours * 10 + (digit - '0');
  }
  // The whole count of seconds must fit in 64 bits as well.
  const int64_t rest = minutes * 60 + seconds;
  if (hours > (INT64_MAX - rest) / 3600) return std::nullopt;
  return hours * 3600 + rest;
}
