// The window reads its kept job list back at every start, from a file that a crash, a full
// disk or a hand edit may have damaged. Any text must read without a fault, and a list that
// reads is written and read again to the same rows.

#include "fuzz/fuzz_support.h"
#include "shell/kept_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto rows = parseKeptList(inputText(data, size));
  if (!rows) return 0;
  const std::string text = keptListText(*rows);
  const auto again = parseKeptList(text);
  require(again.has_value(), "a written list reads back");
  require(keptListText(*again) == text, "a written list reads back to the same rows");
  return 0;
}
