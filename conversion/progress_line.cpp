/*
 * Reads elapsed output time from a conversion's progress lines and turns it into progress in
 * hundredths of a percent and its text. elapsedTimeFromLine relies on elapsedSecondsFromLine to
 * check the line first, then adds the fraction.
 */
#include "conversion/progress_line.h"

#include "conversion/progress_scale.h"
#include "model/text.h"
#include "model/time_text.h"

std::optional<int64_t> elapsedSecondsFromLine(std::string_view line) {
  constexpr std::string_view kTime = "time=";
  const std::size_t timeAt = line.find(kTime);
  const std::size_t bitrateAt = line.find("bitrate=");
  if (timeAt == std::string_view::npos || bitrateAt == std::string_view::npos ||
      bitrateAt <= timeAt)
    return std::nullopt;
  const std::size_t figureAt = timeAt + kTime.size();
  const std::string_view figure = line.substr(figureAt, bitrateAt - figureAt);
  // The point must lie before "bitrate=", so "time=10 bitrate=1.5kbits/s" is refused even though
  // the line has a point.
  const std::size_t point = figure.find('.');
  if (point == std::string_view::npos) return std::nullopt;
  std::string_view number = figure.substr(0, point);
  while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
  const auto seconds =
      number.find(':') == std::string_view::npos ? parseInteger(number) : parseClock(number);
  if (!seconds || *seconds < 0 || *seconds > kMaxElapsedSeconds) return std::nullopt;
  return seconds;
}

std::optional<double> elapsedTimeFromLine(std::string_view line) {
  const std::optional<int64_t> whole = elapsedSecondsFromLine(line);
  if (!whole) return std::nullopt;
  // The figure has a point; its digits after the point are the fraction. Six digits at most
  // are read: a longer run of nines would otherwise round up to the next whole second.
  constexpr size_t kFractionDigits = 6;
  const std::string_view rest = line.substr(line.find("time="));
  // Both finds succeed because elapsedSecondsFromLine already found "time=" and a point after it,
  // and this is that same point. "time=00:00:02.96" gives 2 + 0.9 + 0.06.
  const std::string_view fraction = rest.substr(rest.find('.') + 1).substr(0, kFractionDigits);
  double value = static_cast<double>(*whole);
  double scale = 0.1;
  for (size_t i = 0; i < fraction.size() && fraction[i] >= '0' && fraction[i] <= '9'; ++i) {
    value += (fraction[i] - '0') * scale;
    scale /= 10;
  }
  return value;
}

int32_t progressValue(int64_t elapsedSeconds, int32_t durationSeconds) {
  if (durationSeconds <= 0) return 0;
  return static_cast<int32_t>(scaleRounded(elapsedSeconds, 10000, durationSeconds));
}

std::string percentageText(int64_t progressValue) {
  const bool negative = progressValue < 0;
  // Negating through the unsigned type gives the magnitude even for the lowest int64_t value,
  // whose signed negation would overflow.
  const uint64_t magnitude =
      negative ? 0 - static_cast<uint64_t>(progressValue) : static_cast<uint64_t>(progressValue);
  std::string digits = std::to_string(magnitude);
  // Padding to four digits leaves two before the point: 5 becomes "0005", then "00.05".
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  digits.insert(digits.size() - 2, 1, '.');
  return (negative ? "-" : "") + digits + "%";
}
