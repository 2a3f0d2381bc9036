// softinfo.dat is a file of fixed-size binary records beside the program. A damaged file must
// give each record's texts within their fields, and a decoded record must write back to the
// same texts.

#include "fuzz/fuzz_support.h"
#include "shell/product_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = inputText(data, size);
  for (size_t at = 0; at + kProductRecordSize <= bytes.size(); at += kProductRecordSize) {
    const ProductRecord record = decodeProductRecord(bytes.substr(at, kProductRecordSize));
    for (const ProductField& field : kProductFields) {
      require((record.*field.member).size() <= field.capacity, "a text stays within its field");
    }
    const std::expected<std::string, Problem> encoded = encodeProductRecord(record);
    require(encoded && encoded->size() == kProductRecordSize, "a decoded record can be written");
    require(decodeProductRecord(*encoded) == record, "a written record reads back");
    // The first record of a name is the one found.
    const std::optional<ProductRecord> found = findProductRecord(bytes, record.name);
    require(found.has_value(), "a record is found by its own name");
    require(decodeProductRecord(*encodeProductRecord(*found)) == *found,
            "the found record is whole");
  }
  for (const char* name : {"videoconverter", "vconv", ""}) findProductRecord(bytes, name);
  return 0;
}
