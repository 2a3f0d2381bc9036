#include "shell/softinfo_source.h"

#include <algorithm>
#include <set>

namespace {

struct Block {
  ProductRecord record;
  std::set<std::string, std::less<>> keys;
  int firstLine = 0;
};

/// Why a finished block is not a valid record, or empty when it is.
std::string blockProblem(const Block& block) {
  // A record with an empty name could never be found: no program has an empty name.
  if (block.record.name.empty()) return "the record has no name";
  if (block.record.firstLink.empty()) return "the record has no link";
  return {};
}

const ProductField* fieldFor(std::string_view key) {
  const auto found = std::ranges::find(kProductFields, key, &ProductField::key);
  return found == kProductFields.end() ? nullptr : &*found;
}

}  // namespace

SoftinfoSource parseSoftinfoSource(std::string_view text) {
  SoftinfoSource source;
  auto fail = [&source](int line, const std::string& what) {
    source.records.clear();
    source.error = "line " + std::to_string(line) + ": " + what;
    return source;
  };

  Block block;
  bool inBlock = false;
  // Ends the current block; false (with `source.error` set) when it is not a valid record.
  auto closeBlock = [&]() {
    inBlock = false;
    if (const std::string problem = blockProblem(block); !problem.empty()) {
      fail(block.firstLine, problem);
      return false;
    }
    source.records.push_back(block.record);
    block = Block{};
    return true;
  };
  int lineNumber = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (line.ends_with('\r')) line.remove_suffix(1);

    if (line.starts_with('#')) continue;
    if (line.find_first_not_of(" \t") == std::string_view::npos) {
      if (inBlock && !closeBlock()) return source;
      continue;
    }

    if (!inBlock) block.firstLine = lineNumber;
    inBlock = true;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return fail(lineNumber, "expected key=value");
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    const ProductField* field = fieldFor(key);
    if (field == nullptr) return fail(lineNumber, "unknown key \"" + std::string(key) + "\"");
    if (!block.keys.emplace(key).second)
      return fail(lineNumber, "key \"" + std::string(key) + "\" given twice");
    if (value.size() > field->capacity) {
      std::string message = "\"";
      message.append(key).append("\" is longer than ");
      message.append(std::to_string(field->capacity)).append(" characters");
      return fail(lineNumber, message);
    }
    block.record.*field->member = std::string(value);
  }
  if (inBlock) closeBlock();
  return source;
}
