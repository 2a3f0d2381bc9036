#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// "HH:MM:SS" for a count of seconds: each part at least two digits, hours keep every digit.
std::string hhmmssFromSeconds(int64_t seconds);

/// A time left as people read it: "M:SS" below an hour, "H:MM:SS" from an hour on, rounded up
/// to whole seconds so that a job never shows "0:00" while it still runs; "0:00" for nothing
/// left, below zero or not a number.
std::string timeLeftText(double seconds);

/// Seconds with their fraction to the millisecond, as the encoder reads a time: 4.48 gives
/// "4.480". The fraction is cut, never rounded up, so that the picture at that time is not
/// passed over; anything below zero or not a number gives "0.000".
std::string secondsText(double seconds);

/// Seconds of a "HH:MM:SS" text: characters 1-2, 4-5 and 7-8 read as decimal numbers.
/// Anything after the eighth character is ignored; any part that is not two digits gives 0.
int32_t secondsFromHhmmss(std::string_view text);

/// Seconds of a clock text "H…H:MM:SS" and nothing else: hours of one or more digits, minutes
/// and seconds of two digits each, below 60. Nothing for any other text or more than 64 bits.
std::optional<int64_t> parseClock(std::string_view text);
