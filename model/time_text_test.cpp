/*
 * Table tests for hhmmssFromSeconds, timeLeftText, secondsText and secondsFromHhmmss, plus a round
 * trip between the writer and the fixed-position reader for hours of two digits.
 */
#include "model/time_text.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(TimeText, FormatsSecondsWithTwoDigitPartsAndWholeHours) {
  struct Case {
    int64_t seconds;
    const char* text;
  } cases[] = {{0, "00:00:00"},    {59, "00:00:59"},     {60, "00:01:00"},      {3599, "00:59:59"},
               {3600, "01:00:00"}, {359999, "99:59:59"}, {360000, "100:00:00"}, {5025, "01:23:45"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(hhmmssFromSeconds(c.seconds), c.text);
  }
}

// Rounding up makes 0.2 show "0:01" and 59.5 show "1:00"; from an hour on the hours lose their
// leading zero, so 3600 is "1:00:00".
TEST(TimeText, WritesATimeLeftInMinutesOrHoursRoundedUp) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {{0, "0:00"},       {-3, "0:00"},      {NAN, "0:00"},         {0.2, "0:01"},
               {59, "0:59"},      {59.5, "1:00"},    {83, "1:23"},          {3599, "59:59"},
               {3600, "1:00:00"}, {3661, "1:01:01"}, {360000, "100:00:00"}, {610.01, "10:11"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(timeLeftText(c.seconds), c.text);
  }
}

// 1e300 is first clamped to 1e12 seconds, so its microseconds stay within 64 bits; 4.4719 gives
// "4.471" because the milliseconds are cut.
TEST(TimeText, GivesSecondsToTheMillisecondNeverPastThePictureAtThatTime) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {
      {4.48, "4.480"},
      {2.3, "2.300"},
      {0, "0.000"},
      {65, "65.000"},
      {4.4711, "4.471"},
      {4.4719, "4.471"},  // cut, not rounded
      {3600.5, "3600.500"},
      {0.0004, "0.000"},
      {-0.2, "0.000"},
      {std::nan(""), "0.000"},
      {1e300, "1000000000000.000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(secondsText(c.seconds), c.text);
  }
}

// Only positions 1-2, 4-5 and 7-8 are read, so "1:2:3" gives 0 and "00:00:10.50" drops its
// fraction.
TEST(TimeText, ReadsFixedCharacterPositionsAndGivesZeroForAnythingUnreadable) {
  struct Case {
    const char* text;
    int32_t seconds;
  } cases[] = {{"00:01:05", 65},       {"99:59:59", 359999}, {"00:00:10.50", 10},
               {"01:00:00junk", 3600}, {"1:2:3", 0},         {"", 0},
               {"ab:cd:ef", 0},        {"00:01", 0},         {"00:0x:05", 0},
               {"-1:00:00", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(secondsFromHhmmss(c.text), c.seconds);
  }
}

// Stops at 359999, the largest count whose hours still fit two digits.
TEST(TimeText, RoundTripsEveryTwoDigitHourValue) {
  for (int64_t seconds : {0, 1, 61, 3661, 86399, 359999}) {
    EXPECT_EQ(secondsFromHhmmss(hhmmssFromSeconds(seconds)), seconds);
  }
}
