#include "platform/ini_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

// Text is UTF-8 everywhere, so the INI layer passes bytes through unchanged.
#define SI_NO_CONVERSION
// Debian's header keeps its template bodies behind this switch; one translation unit uses them.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace {

/// Case-insensitive section and key names, as private-profile files have them.
using Ini = CSimpleIniA;

std::string resolvePath(std::string_view fileName) {
  if (fileName.find('/') != std::string_view::npos) return std::string(fileName);
  return userIniFolder() + std::string(fileName);
}

/// The whole file, an empty text when it does not exist, or nothing when it exists but
/// cannot be read (a folder, no permission).
std::optional<std::string> readWholeFile(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return std::string();
  if (error || status.type() != std::filesystem::file_type::regular) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return text;
}

/// Loads the file; a missing or unreadable file gives an empty INI (reads fall back to their
/// defaults). Returns false when the file exists but could not be read or parsed.
bool loadIni(const std::string& path, Ini& ini) {
  ini.SetSpaces(false);
  const std::optional<std::string> text = readWholeFile(path);
  if (!text) return false;
  return ini.LoadData(*text) >= 0;
}

/// The value of `key` in `section`, read afresh from the file; nothing when the file, the
/// section or the key is missing.
std::optional<std::string> lookupValue(const std::string& path, std::string_view section,
                                       std::string_view key) {
  Ini ini;
  if (!loadIni(path, ini)) return std::nullopt;
  const char* value = ini.GetValue(std::string(section).c_str(), std::string(key).c_str(), nullptr);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

/// An integer written in decimal with an optional sign and nothing else (surrounding blanks
/// are already trimmed by the INI reader).
std::optional<int> parseDecimal(std::string_view text) {
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return std::nullopt;
  }
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
  return value;
}

/// Names that would change the file's structure when written are refused: a section name
/// must not close its bracket early, a key must not hold '=' or start a comment, and
/// nothing may hold a line break.
bool hasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != text.npos;
}

bool isWritableSection(std::string_view section) {
  return !section.empty() && !hasLineBreak(section) && section.find(']') == section.npos;
}

bool isWritableKey(std::string_view key) {
  return !key.empty() && !hasLineBreak(key) && key.find('=') == key.npos &&
         key.find_first_of(";#[") != 0;
}

/// Writes `text` to a fresh temporary file beside `path`, flushes it to the disk and renames
/// it over `path`. The old file stays untouched unless the rename succeeds.
bool replaceFileAtomically(const std::string& path, const std::string& text) {
  const std::filesystem::path target(path);
  std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX"));
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return false;
  struct stat old {};
  const mode_t mode = stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  bool ok = fchmod(fd, mode) == 0;
  for (size_t written = 0; ok && written < text.size();) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) written += static_cast<size_t>(n);
  }
  ok = ok && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(pattern.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(pattern.c_str());
    return false;
  }
  const std::string folder = target.parent_path().empty() ? "." : target.parent_path().string();
  const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (folderFd >= 0) {
    fsync(folderFd);
    close(folderFd);
  }
  return true;
}

}  // namespace

std::string userIniFolder() {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  // Relative values are invalid and ignored, as the base-directory rules say.
  if (configHome != nullptr && configHome[0] == '/') {
    base = configHome;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
      const passwd* entry = getpwuid(getuid());
      home = entry != nullptr ? entry->pw_dir : "";
    }
    base = std::string(home) + "/.config";
  }
  if (base.empty() || base.back() != '/') base += '/';
  return base + "videoconverter/";
}

IniFile::IniFile(std::string_view fileName) : path_(resolvePath(fileName)) {}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
  return lookupValue(path_, section, key).value_or(std::string(defaultValue));
}

int IniFile::readInteger(std::string_view section, std::string_view key, int defaultValue) const {
  const std::optional<std::string> value = lookupValue(path_, section, key);
  if (!value) return defaultValue;
  return parseDecimal(*value).value_or(defaultValue);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool defaultValue) const {
  const std::optional<std::string> value = lookupValue(path_, section, key);
  if (!value) return defaultValue;
  const std::optional<int> number = parseDecimal(*value);
  return number ? *number != 0 : defaultValue;
}

bool IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
  const IniEntry entry{key, std::string(value)};
  return writeEntries(section, std::span(&entry, 1));
}

bool IniFile::writeEntries(std::string_view section, std::span<const IniEntry> entries) {
  if (!isWritableSection(section)) return false;
  for (const IniEntry& entry : entries) {
    if (!isWritableKey(entry.key) || hasLineBreak(entry.value)) return false;
  }
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (error) return false;
  Ini ini;
  if (!loadIni(path_, ini)) return false;
  const std::string sectionName(section);
  bool changed = false;
  for (const IniEntry& entry : entries) {
    const std::string key(entry.key);
    const char* old = ini.GetValue(sectionName.c_str(), key.c_str(), nullptr);
    if (old != nullptr && entry.value == old) continue;
    if (ini.SetValue(sectionName.c_str(), key.c_str(), entry.value.c_str()) < 0) return false;
    changed = true;
  }
  // Rewriting identical content would only cost a flush to the disk.
  if (!changed) return true;
  std::string text;
  if (ini.Save(text) < 0) return false;
  return replaceFileAtomically(path_, text);
}

bool IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
  return writeString(section, key, std::to_string(value));
}

bool IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
  return writeString(section, key, value ? "1" : "0");
}
