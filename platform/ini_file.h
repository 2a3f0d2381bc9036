#pragma once

#include <string>
#include <string_view>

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

 private:
  std::string path_;
};

/// The per-user folder that bare INI file names resolve to, ending in '/'.
std::string userIniFolder();
