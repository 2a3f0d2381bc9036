#pragma once

#include <cstdint>

/// value × numerator / denominator with a 64-bit intermediate, rounded to the nearest integer,
/// halves away from zero. A denominator of 0 gives 0 (nothing to scale against).
int64_t scaleRounded(int64_t value, int64_t numerator, int64_t denominator);

/// Width of a position fill of full-scale width `fullWidth` for a progress value in hundredths
/// of a percent; values above 10000 show a full fill.
int64_t fillWidth(int64_t progressValue, int64_t fullWidth);
