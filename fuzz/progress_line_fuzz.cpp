// The progress reader takes every console line of a running conversion: the encoder's own
// text, which echoes file names and metadata. No line may stop the batch or report a time the
// job cannot have reached.

#include <cmath>

#include "conversion/progress_line.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line = inputText(data, size);
  const std::optional<int64_t> seconds = elapsedSecondsFromLine(line);
  const std::optional<double> time = elapsedTimeFromLine(line);
  require(seconds.has_value() == time.has_value(),
          "both readings agree on whether a time is there");
  if (!seconds) return 0;
  require(*seconds >= 0 && *seconds <= kMaxElapsedSeconds, "elapsed seconds stay in range");
  require(std::isfinite(*time) && std::floor(*time) == static_cast<double>(*seconds),
          "the time with its fraction has the whole seconds");

  // The figure then becomes the row's percentage against any job length.
  for (const int32_t duration : {-1, 0, 1, 59, 3600, INT32_MAX}) {
    const int32_t progress = progressValue(*seconds, duration);
    require(progress >= 0, "progress is never negative");
    const std::string text = percentageText(progress);
    require(text.size() >= 6 && text.back() == '%', "a percentage has two decimals and '%'");
  }
  return 0;
}
