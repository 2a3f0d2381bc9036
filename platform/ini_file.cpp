#include "platform/ini_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

// Text is UTF-8 everywhere, so the INI layer passes bytes through unchanged.
#define SI_NO_CONVERSION
// Debian's header keeps its template bodies behind this switch; one translation unit uses them.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include "model/text.h"
#include "platform/atomic_file.h"
#include "platform/utf8_path.h"

namespace {

/// Case-insensitive section and key names, as private-profile files have them.
using Ini = CSimpleIniA;

/// The whole file, an empty text when it does not exist, or nothing when it exists but
/// cannot be read (a folder, no permission).
std::optional<std::string> readWholeFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::path file = pathFromUtf8(path);
  const auto status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) return std::string();
  if (error || status.type() != std::filesystem::file_type::regular) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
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

/// The file's reader drops the blanks around names and values; a value that needs them is
/// stored between double quotes, and so is one that has quotes of its own at both ends.
bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

bool needsQuotes(std::string_view value) {
  if (value.empty()) return false;
  return isBlank(value.front()) || isBlank(value.back()) ||
         (value.size() >= 2 && value.front() == '"' && value.back() == '"');
}

std::string storedValue(std::string_view value) {
  if (!needsQuotes(value)) return std::string(value);
  std::string quoted;
  quoted.reserve(value.size() + 2);
  quoted.append(1, '"').append(value).append(1, '"');
  return quoted;
}

std::string readValue(std::string_view stored) {
  if (stored.size() >= 2 && stored.front() == '"' && stored.back() == '"') {
    stored = stored.substr(1, stored.size() - 2);
  }
  return std::string(stored);
}

/// The file's names are C strings: a zero byte would cut a name short and reach another one.
bool hasZeroByte(std::string_view text) {
  return text.find('\0') != text.npos;
}

/// The value of `key` in `section` of a loaded file.
std::optional<std::string> valueIn(const Ini& ini, std::string_view section, std::string_view key) {
  if (hasZeroByte(section) || hasZeroByte(key)) return std::nullopt;
  const char* value = ini.GetValue(std::string(section).c_str(), std::string(key).c_str(), nullptr);
  if (value == nullptr) return std::nullopt;
  return readValue(value);
}

/// Names and values that the file could not give back as written are refused: a section
/// name must not close its bracket early, a key must not hold '=' or start a comment or a
/// section, names have no blanks around them, and nothing may hold a line break or a zero
/// byte.
bool isStorable(std::string_view text) {
  return text.find_first_of("\r\n") == text.npos && !hasZeroByte(text);
}

bool isWritableName(std::string_view name) {
  return !name.empty() && isStorable(name) && !isBlank(name.front()) && !isBlank(name.back());
}

bool isWritableSection(std::string_view section) {
  return isWritableName(section) && section.find(']') == section.npos;
}

bool isWritableKey(std::string_view key) {
  return isWritableName(key) && key.find('=') == key.npos && key.find_first_of(";#[") != 0;
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

std::string IniReader::readString(std::string_view section, std::string_view key,
                                  std::string_view defaultValue) const {
  return value(section, key).value_or(std::string(defaultValue));
}

int IniReader::readInteger(std::string_view section, std::string_view key, int defaultValue) const {
  const std::optional<std::string> text = value(section, key);
  if (!text) return defaultValue;
  return parseInt(*text).value_or(defaultValue);
}

bool IniReader::readBool(std::string_view section, std::string_view key, bool defaultValue) const {
  const std::optional<std::string> text = value(section, key);
  if (!text) return defaultValue;
  const std::optional<int> number = parseInt(*text);
  return number ? *number != 0 : defaultValue;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
  Ini ini;
  if (!loadIni(path_, ini)) return std::nullopt;
  return valueIn(ini, section, key);
}

bool IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
  const IniEntry entry{key, std::string(value)};
  return writeEntries(section, std::span(&entry, 1));
}

bool IniFile::writeEntries(std::string_view section, std::span<const IniEntry> entries) {
  if (!isWritableSection(section)) return false;
  for (const IniEntry& entry : entries) {
    if (!isWritableKey(entry.key) || !isStorable(entry.value)) return false;
  }
  std::error_code error;
  const std::filesystem::path folder = pathFromUtf8(path_).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (error) return false;
  Ini ini;
  if (!loadIni(path_, ini)) return false;
  const std::string sectionName(section);
  bool changed = false;
  for (const IniEntry& entry : entries) {
    const std::string key(entry.key);
    const char* old = ini.GetValue(sectionName.c_str(), key.c_str(), nullptr);
    if (old != nullptr && entry.value == readValue(old)) continue;
    if (ini.SetValue(sectionName.c_str(), key.c_str(), storedValue(entry.value).c_str()) < 0)
      return false;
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

struct IniSnapshot::Parsed {
  Ini ini;
};

std::optional<IniSnapshot> IniSnapshot::read(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(pathFromUtf8(path), error)) return std::nullopt;
  auto parsed = std::make_shared<Parsed>();
  if (!loadIni(path, parsed->ini)) return std::nullopt;
  return IniSnapshot(std::move(parsed));
}

std::optional<std::string> IniSnapshot::value(std::string_view section,
                                              std::string_view key) const {
  return valueIn(parsed_->ini, section, key);
}
