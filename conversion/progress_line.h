#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The highest elapsed time, in seconds, that a progress line may report.
inline constexpr int64_t kMaxElapsedSeconds = 100000;

/// Elapsed output time in whole seconds from one console line of a conversion run. The figure
/// is the text between the first "time=" and the first "."; the line must carry "bitrate="
/// after "time=". The figure is either whole seconds ("time=65.20") or a clock
/// H…H:MM:SS ("time=00:01:05.20", hours of any number of digits). Nothing when the line has no
/// such figure, when it is negative or not a number ("time=N/A"), or above kMaxElapsedSeconds.
std::optional<int64_t> elapsedSecondsFromLine(std::string_view line);

/// The elapsed output time of a progress line with its fraction of a second
/// ("time=00:00:02.96" → 2.96); nothing whenever `elapsedSecondsFromLine` gives nothing.
std::optional<double> elapsedTimeFromLine(std::string_view line);

/// Progress in hundredths of a percent: elapsed × 10000 / duration, rounded half away from
/// zero. A duration of 0 or less has nothing to measure against and gives 0. Elapsed times
/// beyond the duration give values above 10000 on purpose: they are shown as they come.
int32_t progressValue(int64_t elapsedSeconds, int32_t durationSeconds);

/// The percentage text of a progress value: at least four digits, zero-padded, with a point
/// before the last two and "%" after (523 → "05.23%", 10040 → "100.40%").
std::string percentageText(int64_t progressValue);
