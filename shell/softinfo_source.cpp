/*
 * Parses the readable softinfo source into product records, one for each block of key=value lines.
 * A single pass walks the text line by line and fills a Block; a blank line or the end of the text
 * closes the block, and checkBlock must accept it before it is appended. Each fault returns at
 * once, naming "line N": the offending line, or the block's first line when a required field is
 * missing.
 */
#include "shell/softinfo_source.h"

#include <algorithm>
#include <set>

namespace {

// keys holds the names already set in this block so that a repeated key is caught; firstLine is
// where the block began, for faults found only when it closes.
struct Block {
  ProductRecord record;
  std::set<std::string, std::less<>> keys;
  int firstLine = 0;
};

/// Checks that a finished block is a valid record.
std::expected<void, Problem> checkBlock(const Block& block) {
  // A record with an empty name could never be found: no program has an empty name.
  if (block.record.name.empty()) return std::unexpected(Problem{"", "the record has no name"});
  if (block.record.firstLink.empty()) return std::unexpected(Problem{"", "the record has no link"});
  return {};
}

// Searches kProductFields for the key and returns null for an unknown one.
const ProductField* fieldFor(std::string_view key) {
  const auto found = std::ranges::find(kProductFields, key, &ProductField::key);
  return found == kProductFields.end() ? nullptr : &*found;
}

}  // namespace

std::expected<std::vector<ProductRecord>, Problem> parseSoftinfoSource(std::string_view text) {
  std::vector<ProductRecord> records;
  auto fail = [](int line, const std::string& what) {
    return std::unexpected(Problem{"line " + std::to_string(line), what});
  };

  Block block;
  bool inBlock = false;
  // Ends the current block; fails when it is not a valid record.
  auto closeBlock = [&]() -> std::expected<void, Problem> {
    inBlock = false;
    if (auto valid = checkBlock(block); !valid) return fail(block.firstLine, valid.error().why);
    records.push_back(block.record);
    block = Block{};
    return {};
  };
  int lineNumber = 0;
  std::size_t start = 0;
  // "<=" visits a last line that has no newline, and also empty text once: for "a=b", end is 3,
  // start becomes 4 and the loop stops.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // Dropping the CR makes CRLF text parse the same as LF text.
    if (line.ends_with('\r')) line.remove_suffix(1);

    // Only a '#' in the first column marks a comment; an indented '#' line is parsed as key=value.
    if (line.starts_with('#')) continue;
    if (line.find_first_not_of(" \t") == std::string_view::npos) {
      if (inBlock) {
        // Several blank lines in a row close the block only once, because inBlock is false after
        // the first.
        if (auto closed = closeBlock(); !closed) return std::unexpected(closed.error());
      }
      continue;
    }

    if (!inBlock) block.firstLine = lineNumber;
    inBlock = true;
    // The split is at the first '=', so a value may itself contain '='.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return fail(lineNumber, "expected key=value");
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    const ProductField* field = fieldFor(key);
    if (field == nullptr) return fail(lineNumber, "unknown key \"" + std::string(key) + "\"");
    if (!block.keys.emplace(key).second)
      return fail(lineNumber, "key \"" + std::string(key) + "\" given twice");
    if (auto fits = checkFieldFits(*field, value); !fits) return fail(lineNumber, fits.error().why);
    // The field's member pointer selects which ProductRecord string receives the value.
    block.record.*field->member = std::string(value);
  }
  if (inBlock) {
    if (auto closed = closeBlock(); !closed) return std::unexpected(closed.error());
  }
  return records;
}
