#include "conversion/output_name.h"

#include <filesystem>
#include <system_error>

std::string outputFolderFromText(std::string_view text) {
  if (text.empty()) return {};
  std::error_code error;
  std::filesystem::path folder = std::filesystem::absolute(std::filesystem::path(text), error);
  std::string result = error ? std::string(text) : folder.string();
  if (result.back() != '/') result += '/';
  return result;
}

std::string safeFileTitle(std::string_view title) {
  if (title.empty() || title == "." || title == "..") return "output";
  std::string safe(title);
  for (char& c : safe) {
    if (c == '/' || c == '\\') c = '_';
  }
  return safe;
}

std::string titleWithExtension(std::string_view title, std::string_view extension) {
  const std::size_t point = title.rfind('.');
  std::string result(title.substr(0, point));
  result += extension;
  return result;
}

std::string freeOutputPath(std::string_view folder, std::string_view title,
                           std::string_view extension,
                           const std::function<bool(const std::string& path)>& exists) {
  const std::string safe = safeFileTitle(title);
  const std::string base(folder);
  std::string candidate = base + titleWithExtension(safe, extension);
  for (int n = 1; exists(candidate); ++n) {
    candidate = base + safe + "_" + std::to_string(n) + std::string(extension);
  }
  return candidate;
}

bool pathTaken(const std::string& path) {
  std::error_code error;
  const auto type = std::filesystem::symlink_status(path, error).type();
  return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
}
