#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/utf8_path.h"

// Paths as UTF-8 texts, taken apart by this system's rules: '/' separates levels everywhere and
// '\' does too on Windows, where "C:\x\y.mp4" and "C:/x/y.mp4" are the same file.

/// Whether `c` separates the levels of a path on this system.
constexpr bool isPathSeparator(char c) {
  return c == '/' || c == static_cast<char>(std::filesystem::path::preferred_separator);
}

/// Whether `path` ends in a separator, as folders often are written.
inline bool endsWithPathSeparator(std::string_view path) {
  return !path.empty() && isPathSeparator(path.back());
}

/// Where the last separator of `path` stands; npos when it has none.
inline size_t lastPathSeparator(std::string_view path) {
  for (size_t i = path.size(); i > 0; --i) {
    if (isPathSeparator(path[i - 1])) return i - 1;
  }
  return std::string_view::npos;
}

/// The last level of `path`, after its last separator: the name of the file it leads to.
inline std::string_view fileNameOf(std::string_view path) {
  const size_t separator = lastPathSeparator(path);
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

/// Whether `path` starts at a root, so that no working folder changes what it names: "/x";
/// on Windows "C:\x", a share's "\\server\x", and "\x" on the drive in use.
inline bool isRootedPath(std::string_view path) {
  return pathFromUtf8(path).has_root_directory();
}

/// Whether `path` is a root and nothing below it ("/", "C:\").
inline bool isRootPath(std::string_view path) {
  const std::filesystem::path parsed = pathFromUtf8(path);
  return parsed.has_root_directory() && parsed.relative_path().empty();
}

/// `path` without the separators it may end in; a root ("/", "C:\") stays as it is.
inline std::string withoutTrailingSeparators(std::string_view path) {
  const size_t root = utf8FromPath(pathFromUtf8(path).root_path()).size();
  while (path.size() > std::max<size_t>(root, 1) && isPathSeparator(path.back()))
    path.remove_suffix(1);
  return std::string(path);
}
