// profiles.pop lies in the program folder and is read afresh whenever a profile is picked; a
// damaged or hand-edited file must give lines or a reason, whichever record is asked for.

#include <climits>

#include "fuzz/fuzz_support.h"
#include "profiles/profile_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzzFolder() + "profiles.pop";
  writeFuzzFile(path, inputText(data, size));
  const int picked = size > 0 ? 1 + data[0] % 40 : 1;
  for (const int number : {picked, 1, 131, 0, -1, INT_MIN, INT_MAX}) {
    const ProfileRecordResult record = readProfileRecord(path, number);
    require(record.has_value(), "a readable file always gives a record");
    for (const auto* line : {&record->sizeList, &record->videoRates, &record->encoderArgs}) {
      if (*line) require((*line)->find('\n') == std::string::npos, "a line holds no line end");
    }
    if (number < 1)
      require(!record->sizeList && !record->encoderArgs, "numbers below 1 own no lines");
  }
  return 0;
}
