// The readable source of the product records: any text must give records that fit their
// fields, or one "line N: …" refusal and no records.

#include "fuzz/fuzz_support.h"
#include "shell/softinfo_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto records = parseSoftinfoSource(inputText(data, size));
  if (!records) {
    require(problemText(records.error()).starts_with("line "), "a refusal names its line");
    return 0;
  }
  std::string file;
  for (const ProductRecord& record : *records) {
    require(!record.name.empty() && !record.firstLink.empty(), "name and link are required");
    const std::expected<std::string, Problem> encoded = encodeProductRecord(record);
    require(encoded.has_value(), "every accepted record fits its fields");
    require(decodeProductRecord(*encoded) == record, "every record reads back");
    file += *encoded;
  }
  for (const ProductRecord& record : *records) {
    require(findProductRecord(file, record.name).has_value(), "every record is found by name");
  }
  return 0;
}
