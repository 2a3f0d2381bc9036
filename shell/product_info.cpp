/*
 * Reads and writes the fixed-size records of the product info file and picks this program's links
 * from it. Each record is a run of length-prefixed fields at the offsets in kProductFields.
 * decodeProductRecord and encodeProductRecord walk that table, findProductRecord steps through the
 * file one whole record at a time, and readProductInfo loads the file and tells the user when the
 * file or the record is missing.
 */
#include "shell/product_info.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/utf8_path.h"

ProductRecord decodeProductRecord(std::string_view bytes) {
  ProductRecord record;
  for (const ProductField& field : kProductFields) {
    // Read as unsigned so lengths 128 to 255 stay positive; a stored 200 for the 150-character
    // link field is clamped to 150.
    const auto stored = static_cast<unsigned char>(bytes[field.offset]);
    const std::size_t length = std::min<std::size_t>(stored, field.capacity);
    record.*field.member = std::string(bytes.substr(field.offset + 1, length));
  }
  return record;
}

std::expected<void, Problem> checkFieldFits(const ProductField& field, std::string_view text) {
  if (text.size() <= field.capacity) return {};
  // Appended piece by piece: GCC 12 at -O3 warns falsely about a sum that starts with a literal.
  std::string why(1, '"');
  why.append(field.key).append("\" is longer than ");
  why.append(std::to_string(field.capacity)).append(" characters");
  return std::unexpected(Problem{"", std::move(why)});
}

std::expected<std::string, Problem> encodeProductRecord(const ProductRecord& record) {
  // Starting from zero bytes leaves every unused byte of a field zero.
  std::string bytes(kProductRecordSize, '\0');
  for (const ProductField& field : kProductFields) {
    const std::string& text = record.*field.member;
    // Checked before anything is written, so an overlong text never spills into the next field's
    // length byte.
    if (auto fits = checkFieldFits(field, text); !fits) return std::unexpected(fits.error());
    bytes[field.offset] = static_cast<char>(text.size());
    bytes.replace(field.offset + 1, text.size(), text);
  }
  return bytes;
}

std::optional<ProductRecord> findProductRecord(std::string_view fileBytes,
                                               std::string_view baseName) {
  // The condition stops before a partial record, so a file whose size is not a multiple of 484 has
  // its tail dropped.
  for (std::size_t offset = 0; offset + kProductRecordSize <= fileBytes.size();
       offset += kProductRecordSize) {
    ProductRecord record = decodeProductRecord(fileBytes.substr(offset, kProductRecordSize));
    if (record.name == baseName) return record;
  }
  return std::nullopt;
}

ProductInfo readProductInfo(const ProgramPaths& paths, TextLookup& texts, Prompter& prompter) {
  ProductInfo info;
  const std::string path = paths.folder + kProductInfoFileName;
  if (!std::filesystem::exists(pathFromUtf8(path))) {
    prompter.information(texts.text(kProductInfoMissingText));
    return info;
  }

  // Read only: an installed program folder is not writable by its users.
  std::ifstream file(pathFromUtf8(path), std::ios::binary);
  // A directory of that name passes the existence check above but fails here, and is reported as
  // unreadable.
  if (!std::filesystem::is_regular_file(pathFromUtf8(path)) || !file) {
    prompter.error(path + ": cannot read the product info file.");
    return info;
  }
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};

  if (const auto record = findProductRecord(bytes, paths.baseName)) {
    info = {record->firstLink, record->webLink, record->supportLink};
  }
  // Also catches a record that is found but has an empty first link, so text 31 is shown whenever
  // firstLink ends up empty.
  if (info.firstLink.empty()) prompter.information(texts.text(kProductInfoMissingText));
  return info;
}
