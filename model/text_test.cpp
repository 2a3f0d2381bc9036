/*
 * Table tests for the strict integer parser and the clock parser. Each case's text is traced, so a
 * failure names its input. The edges checked are signs, stray characters, surrounding spaces, the
 * 64-bit limit and the int limit.
 */
#include "model/text.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "model/time_text.h"

namespace {

TEST(Text, ParseIntegerTakesTheWholeTextOrNothing) {
  struct Case {
    const char* text;
    std::optional<int64_t> value;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {"-7", -7},
      {"+7", 7},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"+-1", std::nullopt},
      {"4x", std::nullopt},
      {" 4", std::nullopt},
      {"4 ", std::nullopt},
      {"1.5", std::nullopt},
      {"9223372036854775807", INT64_MAX},
      {"9223372036854775808", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseInteger(c.text), c.value);
  }
  // parseInt narrows parseInteger's result: the largest int passes, one more gives nothing.
  EXPECT_EQ(parseInt("2147483647"), 2147483647);
  EXPECT_EQ(parseInt("2147483648"), std::nullopt);
  // Only ASCII letters change; the UTF-8 letters Ä and Ö pass through.
  EXPECT_EQ(lowerAscii("AbC-ÄÖ.EXE"), "abc-ÄÖ.exe");
}

// Hours may have any number of digits, but minutes and seconds need exactly two and stay below 60,
// so "00:60:00" and "00:0:00" are refused.
TEST(Text, ParseClockTakesHoursOfAnyLengthAndTwoDigitMinutesAndSeconds) {
  struct Case {
    const char* text;
    std::optional<int64_t> seconds;
  } cases[] = {
      {"00:00:00", 0},
      {"00:01:05", 65},
      {"1:00:00", 3600},
      {"123:59:59", 446399},
      {"00:60:00", std::nullopt},
      {"00:00:60", std::nullopt},
      {"00:0:00", std::nullopt},
      {":00:00", std::nullopt},
      {"00:00:00.5", std::nullopt},
      {"-1:00:00", std::nullopt},
      {"aa:00:00", std::nullopt},
      {"", std::nullopt},
      {"00-00-00", std::nullopt},
      // The largest count of seconds in 64 bits, and one second more.
      {"2562047788015215:30:07", INT64_MAX},
      {"2562047788015215:30:08", std::nullopt},
      {"2562047788015219:59:59", std::nullopt},
      {"99999999999999999999:00:00", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseClock(c.text), c.seconds);
  }
}

}  // namespace
