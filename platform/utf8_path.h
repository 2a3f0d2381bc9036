#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// Paths are UTF-8 texts throughout the program. A std::filesystem::path made from a plain
/// `std::string` reads it in the system's narrow encoding, which on Windows is the ANSI code page
/// and loses letters, so every path crosses between the two here.
inline std::filesystem::path pathFromUtf8(std::string_view text) {
  return std::filesystem::path(
      std::u8string_view(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

inline std::string utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}
