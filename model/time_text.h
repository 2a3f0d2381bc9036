#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// "HH:MM:SS" for a count of seconds: each part at least two digits, hours keep every digit.
std::string hhmmssFromSeconds(int64_t seconds);

/// Seconds of a "HH:MM:SS" text: characters 1-2, 4-5 and 7-8 read as decimal numbers.
/// Anything after the eighth character is ignored; any part that is not two digits gives 0.
int32_t secondsFromHhmmss(std::string_view text);

/// Seconds of a clock text "H…H:MM:SS" and nothing else: hours of one or more digits, minutes
/// and seconds of two digits each, below 60. Nothing for any other text or more than 64 bits.
std::optional<int64_t> parseClock(std::string_view text);
