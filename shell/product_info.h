#pragma once

#include <array>
#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "model/problem.h"
#include "model/text_lookup.h"
#include "platform/prompter.h"
#include "shell/program_paths.h"

/// Name of the product info file in the program folder.
inline constexpr const char* kProductInfoFileName = "softinfo.dat";
/// Size of one record of the product info file; the file has no header.
inline constexpr std::size_t kProductRecordSize = 484;
/// Text shown when the product info file or this program's record is missing.
inline constexpr int kProductInfoMissingText = 31;

/// One product record: which program it belongs to and its three addresses.
struct ProductRecord {
  std::string name;         ///< program base name the record belongs to
  std::string firstLink;    ///< non-empty in every valid record
  std::string webLink;      ///< the maker's home page
  std::string supportLink;  ///< the page opened by "Help"
  bool operator==(const ProductRecord&) const = default;
};

/// One length-prefixed text field of a record: a length byte, then up to `capacity` characters,
/// padded to the capacity.
struct ProductField {
  std::string_view key;  ///< its key in the readable source of the file
  std::size_t offset;
  std::size_t capacity;
  std::string ProductRecord::*member;
};

inline constexpr std::array<ProductField, 4> kProductFields{{
    {"name", 0, 30, &ProductRecord::name},
    {"link", 31, 150, &ProductRecord::firstLink},
    {"web", 182, 150, &ProductRecord::webLink},
    {"support", 333, 150, &ProductRecord::supportLink},
}};

/// Decodes one record of exactly kProductRecordSize bytes. A length byte larger than its field's
/// capacity is clamped to the capacity, so a damaged record never reads into the next field.
ProductRecord decodeProductRecord(std::string_view bytes);

/// Checks that `text` fits `field`: fails, naming the field, when it is longer than the
/// field's capacity.
[[nodiscard]] std::expected<void, Problem> checkFieldFits(const ProductField& field,
                                                          std::string_view text);

/// The kProductRecordSize bytes of `record` (padding is zero); fails when a field is longer
/// than its capacity.
[[nodiscard]] std::expected<std::string, Problem> encodeProductRecord(const ProductRecord& record);

/// The first record of `fileBytes` whose name equals `baseName` exactly (case and length
/// included). A truncated record at the end is ignored.
std::optional<ProductRecord> findProductRecord(std::string_view fileBytes,
                                               std::string_view baseName);

/// The product's links as the program keeps them after start-up; empty when missing.
struct ProductInfo {
  std::string firstLink;
  std::string webLink;
  std::string supportLink;
};

/// Reads the record of `paths.baseName` from program folder + "softinfo.dat", opened for
/// reading only. A missing file or record shows text 31 of `texts` as information; a file that
/// exists but cannot be read is reported as an error naming it. Either way the links stay empty.
ProductInfo readProductInfo(const ProgramPaths& paths, TextLookup& texts, Prompter& prompter);
