#include <windows.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/utf8_path.h"

namespace {

/// Creates a new, empty file beside `target` with a name no one holds, open for writing.
HANDLE createTemporaryBeside(const std::filesystem::path& target, std::filesystem::path* made) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring name = L".";
    name += target.filename().native();
    name += L"." + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
    *made = target.parent_path() / name;
    const HANDLE file = CreateFileW(made->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

bool writeAll(HANDLE file, const std::string& text) {
  for (size_t written = 0; written < text.size();) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size() - written, 1u << 30));
    DWORD done = 0;
    if (!WriteFile(file, text.data() + written, chunk, &done, nullptr) || done == 0) return false;
    written += done;
  }
  return true;
}

}  // namespace

bool replaceFileAtomically(const std::string& path, const std::string& text) {
  const std::filesystem::path target = pathFromUtf8(path);
  // A file marked read-only is not replaced, as Windows programs leave it. The new file takes
  // the old one's other attributes, such as hidden. (ReplaceFileW would keep more, but where it
  // fails it may leave a backup file of its own beside the old one.)
  const DWORD old = GetFileAttributesW(target.c_str());
  if (old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_READONLY) != 0) return false;
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                          FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  std::filesystem::path temporary;
  const HANDLE file = createTemporaryBeside(target, &temporary);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = writeAll(file, text) && FlushFileBuffers(file);
  ok = CloseHandle(file) && ok;
  if (ok && old != INVALID_FILE_ATTRIBUTES && (old & kKept) != 0)
    SetFileAttributesW(temporary.c_str(), old & kKept);
  ok = ok && MoveFileExW(temporary.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) DeleteFileW(temporary.c_str());
  return ok;
}
