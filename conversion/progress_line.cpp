#include "conversion/progress_line.h"

#include <charconv>

#include "conversion/progress_scale.h"

namespace {

/// A run of decimal digits, nothing else; nothing when empty, signed or out of range.
std::optional<int64_t> digitsValue(std::string_view text) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

/// A two-digit clock part below 60.
std::optional<int64_t> clockPart(std::string_view text) {
  if (text.size() != 2) return std::nullopt;
  const auto value = digitsValue(text);
  if (!value || *value >= 60) return std::nullopt;
  return value;
}

/// Seconds of "H…H:MM:SS".
std::optional<int64_t> clockSeconds(std::string_view text) {
  const std::size_t first = text.find(':');
  const std::size_t second = text.find(':', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto hours = digitsValue(text.substr(0, first));
  const auto minutes = clockPart(text.substr(first + 1, second - first - 1));
  const auto seconds = clockPart(text.substr(second + 1));
  if (!hours || !minutes || !seconds || *hours > kMaxElapsedSeconds) return std::nullopt;
  return *hours * 3600 + *minutes * 60 + *seconds;
}

}  // namespace

std::optional<int64_t> elapsedSecondsFromLine(std::string_view line) {
  constexpr std::string_view kTime = "time=";
  const std::size_t timeAt = line.find(kTime);
  const std::size_t bitrateAt = line.find("bitrate=");
  if (timeAt == std::string_view::npos || bitrateAt == std::string_view::npos ||
      bitrateAt <= timeAt)
    return std::nullopt;
  const std::size_t figureAt = timeAt + kTime.size();
  const std::string_view figure = line.substr(figureAt, bitrateAt - figureAt);
  const std::size_t point = figure.find('.');
  if (point == std::string_view::npos) return std::nullopt;
  std::string_view number = figure.substr(0, point);
  while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
  const auto seconds =
      number.find(':') == std::string_view::npos ? digitsValue(number) : clockSeconds(number);
  if (!seconds || *seconds > kMaxElapsedSeconds) return std::nullopt;
  return seconds;
}

int32_t progressValue(int64_t elapsedSeconds, int32_t durationSeconds) {
  if (durationSeconds <= 0) return 0;
  return static_cast<int32_t>(scaleRounded(elapsedSeconds, 10000, durationSeconds));
}

std::string percentageText(int64_t progressValue) {
  const bool negative = progressValue < 0;
  const uint64_t magnitude =
      negative ? 0 - static_cast<uint64_t>(progressValue) : static_cast<uint64_t>(progressValue);
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  digits.insert(digits.size() - 2, 1, '.');
  return (negative ? "-" : "") + digits + "%";
}
