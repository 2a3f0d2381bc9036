/*
 * Helpers shared by the fuzz targets. They abort on a broken property, make a temporary folder
 * once per process, write input files checked by require, and split one input into parts.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

void require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

namespace {

struct OwnFolder {
  // mkdtemp fills in the trailing XXXXXX in place, so the result is read back from pattern.
  OwnFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vcfuzz-XXXXXX").string();
    require(mkdtemp(pattern.data()) != nullptr, "a temporary folder can be made");
    path = pattern + "/";
  }
  ~OwnFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

}  // namespace

const std::string& fuzzFolder() {
  static const OwnFolder folder;
  return folder.path;
}

void writeFuzzFile(const std::string& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  require(static_cast<bool>(file.flush()), "the fuzz input can be written to its file");
}

std::string_view InputParts::next() {
  const size_t end = rest_.find(separator_);
  const std::string_view part = rest_.substr(0, end);
  // Once no separator is left, rest becomes empty, so later calls return empty parts. Splitting
  // "a|b" at '|' gives "a", then "b", then empty parts.
  rest_ = end == rest_.npos ? std::string_view() : rest_.substr(end + 1);
  return part;
}
