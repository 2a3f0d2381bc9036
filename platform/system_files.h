#pragma once

#include "platform/files.h"

/// The file system of this system: POSIX calls, or on Windows the UTF-16 calls, with names in
/// UTF-8 either way.
class SystemFiles : public Files {
 public:
  std::expected<FileStatus, Problem> stat(const std::string& path) override;
  bool exists(const std::string& path) override;
  std::expected<void, Problem> makeFolders(const std::string& folder) override;
  std::expected<bool, Problem> createExclusive(const std::string& path) override;
  std::expected<void, Problem> remove(const std::string& path) override;
  std::expected<std::vector<std::string>, Problem> list(const std::string& folder) override;
};
