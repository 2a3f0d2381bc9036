/*
 * Declares a Files implementation for POSIX systems that overrides every operation of the seam,
 * with its errors carried as plain strings.
 */
#pragma once

#include "platform/files.h"

/// The file system of a POSIX system.
class PosixFiles : public Files {
 public:
  std::expected<FileStatus, std::string> stat(const std::string& path) override;
  bool exists(const std::string& path) override;
  std::expected<void, std::string> makeFolders(const std::string& folder) override;
  std::expected<bool, std::string> createExclusive(const std::string& path) override;
  std::expected<void, std::string> remove(const std::string& path) override;
  std::expected<std::vector<std::string>, std::string> list(const std::string& folder) override;
};
