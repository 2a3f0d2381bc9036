#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// One key and its new value, for writing several keys of a section at once.
struct IniEntry {
  std::string_view key;
  std::string value;
};

/// Reading rules shared by every INI source: section and key names match without regard to
/// case, integers are decimal (a value that is not an integer gives the default), booleans are
/// 1 and 0 (any other integer counts as true).
class IniReader {
 public:
  virtual ~IniReader() = default;
  /// The value of `key` in `section`; nothing when the file, the section or the key is missing.
  virtual std::optional<std::string> value(std::string_view section,
                                           std::string_view key) const = 0;

  std::string readString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  int readInteger(std::string_view section, std::string_view key, int defaultValue) const;
  bool readBool(std::string_view section, std::string_view key, bool defaultValue) const;
};

/// Private-profile access to one INI file: every read looks at the file afresh, and every
/// write reaches the disk at once through a temporary file renamed over the old one. Missing
/// folders of the path are created by the first write.
class IniFile : public IniReader {
 public:
  /// The file at `path`.
  explicit IniFile(std::string path);

  /// The file's path.
  const std::string& path() const { return path_; }

  std::optional<std::string> value(std::string_view section, std::string_view key) const override;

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

/// An INI file read once: later changes of the file are not seen. For files that the program
/// only reads, where one reading serves the whole run.
class IniSnapshot : public IniReader {
 public:
  /// Reads the file at `path`; nothing when it does not exist or cannot be read.
  static std::optional<IniSnapshot> read(const std::string& path);

  std::optional<std::string> value(std::string_view section, std::string_view key) const override;

 private:
  struct Parsed;
  explicit IniSnapshot(std::shared_ptr<const Parsed> parsed) : parsed_(std::move(parsed)) {}
  std::shared_ptr<const Parsed> parsed_;
};
