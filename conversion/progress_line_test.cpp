/*
 * Pins the progress-line readers, the percentage scale and its text on worked lines and values,
 * including the bounds at kMaxElapsedSeconds.
 */
#include "conversion/progress_line.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(ProgressLine, ReadsElapsedSecondsOnlyFromWellFormedProgressLines) {
  struct Case {
    const char* line;
    std::optional<int64_t> seconds;
  } cases[] = {
      {"frame=  250 fps= 25 q=2.0 size=  1024kB time=10.00 bitrate= 838.9kbits/s", 10},
      {"time=65.20 bitrate=1", 65},
      {"frame=1 time=00:01:05.20 bitrate= 1.0kbits/s speed=1x", 65},
      {"time=123:00:00.00 bitrate=1", std::nullopt},
      {"time=27:46:40.00 bitrate=1", 100000},
      {"time=27:46:41.00 bitrate=1", std::nullopt},
      {"time=100000.00 bitrate=1", 100000},
      {"time=100001.00 bitrate=1", std::nullopt},
      {"time=10 bitrate=1.5kbits/s", std::nullopt},
      {"bitrate=1.0kbits/s time=10.00", std::nullopt},
      {"time=10.00 no rate here", std::nullopt},
      {"bitrate= 5.0kbits/s only", std::nullopt},
      {"size=N/A time=N/A bitrate=N/A speed=N/A", std::nullopt},
      {"time=-00:00:00.02 bitrate=1", std::nullopt},
      {"time=-5.00 bitrate=1", std::nullopt},
      {"time=1x.00 bitrate=1", std::nullopt},
      {"time=.50 bitrate=1", std::nullopt},
      {"time=00:61:00.00 bitrate=1", std::nullopt},
      {"time=00:1:00.00 bitrate=1", std::nullopt},
      {"time=99999999999999999999.00 bitrate=1", std::nullopt},
      {"time=12.00 bitrate=100.0kbits/s speed=1x", 12},
      {"time=5.00 bitrate=1.0kbits/s00.0kbits/s speed=1x", 5},
      {"time=   7.04 bitrate=1", 7},
      {"", std::nullopt},
  };
  // 27:46:40 is 97200 + 2760 + 40 = 100000 seconds, exactly the limit, so one second more is
  // refused. With two "bitrate=", the first one bounds the figure. "time=.50" leaves an empty
  // number, which is expected to give nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(elapsedSecondsFromLine(c.line), c.seconds);
  }
}

// Catches a fraction that carries the time into the next second, past the whole seconds the
// same line reports.
TEST(ProgressLine, ReadsTheFractionWithinItsSecond) {
  EXPECT_DOUBLE_EQ(*elapsedTimeFromLine("size=1kB time=00:00:02.96 bitrate=1"), 2.96);
  EXPECT_DOUBLE_EQ(*elapsedTimeFromLine("time=7.5 bitrate=1"), 7.5);
  // Six fraction digits add at most 0.999999, so the value stays below 100001 instead of rounding
  // into the next second.
  const std::optional<double> nines =
      elapsedTimeFromLine("time=27:46:40.99999999999999999999 bitrate=1");
  ASSERT_TRUE(nines);
  EXPECT_GE(*nines, 100000.0);
  EXPECT_LT(*nines, 100001.0);
  // With no point before "bitrate=", the seconds reader refuses the line, and so does this one.
  EXPECT_EQ(elapsedTimeFromLine("time=N/A bitrate=N/A"), std::nullopt);
}

TEST(ProgressLine, ScalesElapsedTimeToHundredthsOfAPercentRoundingHalvesUp) {
  struct Case {
    int64_t elapsed;
    int32_t duration;
    int32_t value;
  } cases[] = {
      {10, 100, 1000}, {100, 200, 5000}, {251, 250, 10040},       {1, 3, 3333},
      {2, 3, 6667},    {1, 8, 1250},     {1, 80000, 0},           {1, 20000, 1},
      {5, 0, 0},       {5, -10, 0},      {100000, 1, 1000000000},
  };
  // 1/80000 is 0.125 hundredths and rounds to 0, while 1/20000 is exactly 0.5 and rounds up to 1.
  // 100000 over 1 gives 1000000000, still inside int32_t.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.elapsed) + "/" + std::to_string(c.duration));
    EXPECT_EQ(progressValue(c.elapsed, c.duration), c.value);
  }
}

TEST(ProgressLine, WritesThePercentageWithAtLeastFourDigitsAndAPoint) {
  struct Case {
    int64_t value;
    const char* text;
  } cases[] = {{0, "00.00%"},      {5, "00.05%"},      {523, "05.23%"},      {1000, "10.00%"},
               {10000, "100.00%"}, {10040, "100.40%"}, {123456, "1234.56%"}, {-7, "-00.07%"}};
  // -7 pads its magnitude to "0007" and puts the sign in front: "-00.07%". 123456 needs no
  // padding.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(percentageText(c.value), c.text);
  }
}

}  // namespace
