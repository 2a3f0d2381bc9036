/*
 * Scales a value by a ratio with halves rounded away from zero, and turns a progress value in
 * hundredths of a percent into a fill width.
 */
#include "conversion/progress_scale.h"

#include <algorithm>

int64_t scaleRounded(int64_t value, int64_t numerator, int64_t denominator) {
  if (denominator == 0) return 0;
  const int64_t product = value * numerator;
  const bool negative = (product < 0) != (denominator < 0);
  const uint64_t magnitude = product < 0 ? 0 - static_cast<uint64_t>(product) : product;
  const uint64_t divisor = denominator < 0 ? 0 - static_cast<uint64_t>(denominator) : denominator;
  uint64_t quotient = magnitude / divisor;
  // Tests whether the remainder is at least half the divisor without doubling it: 1315000 / 10000
  // leaves 5000, so 131 becomes 132.
  if (magnitude % divisor >= divisor - magnitude % divisor) ++quotient;
  return negative ? -static_cast<int64_t>(quotient) : static_cast<int64_t>(quotient);
}

int64_t fillWidth(int64_t progressValue, int64_t fullWidth) {
  return scaleRounded(std::min<int64_t>(progressValue, 10000), fullWidth, 10000);
}
