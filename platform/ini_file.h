#pragma once

#include <span>
#include <string>
#include <string_view>

/// One key and its new value, for writing several keys of a section at once.
struct IniEntry {
  std::string_view key;
  std::string value;
};

/// Private-profile access to one INI file: section and key names match without regard to
/// case, integers are decimal (a value that is not an integer gives the default), booleans
/// are 1 and 0, and every write reaches the disk at once through a temporary file renamed over
/// the old one. A bare file name (no '/') lives in the per-user folder
/// ($XDG_CONFIG_HOME/videoconverter/, default ~/.config/videoconverter/).
class IniFile {
 public:
  explicit IniFile(std::string_view fileName);

  /// The full path the file name resolved to.
  const std::string& path() const { return path_; }

  std::string readString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  int readInteger(std::string_view section, std::string_view key, int defaultValue) const;
  bool readBool(std::string_view section, std::string_view key, bool defaultValue) const;

  /// Each write re-reads the file, sets the value and replaces the file atomically.
  /// Returns false (and leaves the old file intact) when the file cannot be written.
  bool writeString(std::string_view section, std::string_view key, std::string_view value);
  bool writeInteger(std::string_view section, std::string_view key, int value);
  bool writeBool(std::string_view section, std::string_view key, bool value);

  /// Writes several keys of one section in a single replacement of the file. Nothing is
  /// written when any name or value is refused; a file that already holds every value is
  /// left as it is.
  bool writeEntries(std::string_view section, std::span<const IniEntry> entries);

 private:
  std::string path_;
};

/// The per-user folder that bare INI file names resolve to, ending in '/'.
std::string userIniFolder();
