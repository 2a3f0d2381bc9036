#include <windows.h>

#include <filesystem>
#include <system_error>

#include "platform/executable_path.h"
#include "platform/utf8_path.h"

namespace {

/// The path the system loaded this program from; empty when it cannot say.
std::wstring modulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

std::string executableFolder(std::string_view argv0) {
  std::filesystem::path executable = modulePath();
  std::error_code error;
  if (executable.empty()) executable = std::filesystem::absolute(pathFromUtf8(argv0), error);
  // The program's paths use '/' on every system.
  return utf8FromPath(executable.parent_path().generic_wstring());
}
