/*
 * Reads the /proc/self/exe link for the executable, falls back to argv0 made absolute, and returns
 * the parent folder.
 */
#include <filesystem>
#include <system_error>

#include "platform/executable_path.h"

std::string executableFolder(std::string_view argv0) {
  std::error_code error;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) executable = std::filesystem::absolute(std::string(argv0), error);
  return executable.parent_path().string();
}
