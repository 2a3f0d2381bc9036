#include "conversion/progress_scale.h"

#include <gtest/gtest.h>

TEST(ProgressScale, RoundsHalvesAwayFromZeroWithoutOverflow) {
  struct Case {
    int64_t value, numerator, denominator, expected;
  } cases[] = {
      {10, 10000, 100, 1000},  // 10 s of 100 s
      {1, 1, 2, 1},            // half rounds up
      {-1, 1, 2, -1},          // and down for negatives
      {1, 1, 3, 0},
      {2, 1, 3, 1},
      {100000, 10000, 3, 333333333},
      {INT64_C(4000000000), 10000, INT64_C(4000000000), 10000},  // 4e13 needs 64 bits
      {7, 7, 0, 0},                                              // no denominator: nothing to scale
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << "*" << c.numerator << "/" << c.denominator);
    EXPECT_EQ(scaleRounded(c.value, c.numerator, c.denominator), c.expected);
  }
}

TEST(ProgressScale, FillWidthClampsAtFullScale) {
  EXPECT_EQ(fillWidth(1000, 263), 26);
  EXPECT_EQ(fillWidth(5000, 263), 132);  // 131.5 rounds away from zero
  EXPECT_EQ(fillWidth(10040, 263), 263);
  EXPECT_EQ(fillWidth(12000, 263), 263);
  EXPECT_EQ(fillWidth(0, 263), 0);
}
