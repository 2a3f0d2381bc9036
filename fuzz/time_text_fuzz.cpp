// Time texts come from the probe's "Duration:" line, the trim fields, the command line and the
// encoder's progress. Reading any text must give a time in range, and a clock text must read
// back what it was written from.

#include "fuzz/fuzz_support.h"
#include "model/time_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = inputText(data, size);
  const int32_t fixed = secondsFromHhmmss(text);
  require(fixed >= 0 && fixed <= 99 * 3600 + 99 * 60 + 99, "HH:MM:SS reads within two digits each");

  if (const std::optional<int64_t> clock = parseClock(text)) {
    require(*clock >= 0, "a clock is never negative");
    require(parseClock(hhmmssFromSeconds(*clock)) == clock, "a clock reads back as written");
  }

  // Any count of seconds is written as a text of at least eight characters.
  uint64_t bits = 0;
  for (size_t i = 0; i < size && i < sizeof bits; ++i) bits = bits << 8 | data[i];
  const auto seconds = static_cast<int64_t>(bits);
  const std::string written = hhmmssFromSeconds(seconds);
  require(written.size() >= 8, "a written time has eight characters at least");
  if (seconds >= 0) require(parseClock(written) == seconds, "a written time reads back");
  return 0;
}
