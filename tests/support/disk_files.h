#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/utf8_path.h"

// Small reads and writes of the disk that tests lay out and check their cases with.

/// The whole content of the file at the UTF-8 `path`; empty when it cannot be read.
inline std::string fileText(const std::string& path) {
  std::ifstream in(pathFromUtf8(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Makes the file at the UTF-8 `path` hold exactly `text`.
inline void writeText(const std::string& path, const std::string& text) {
  std::ofstream(pathFromUtf8(path), std::ios::binary | std::ios::trunc) << text;
}

/// How many names `folder` holds.
inline size_t entriesIn(const std::filesystem::path& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                           std::filesystem::directory_iterator()));
}
