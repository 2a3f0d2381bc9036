#include <windows.h>

#include "platform/file_lock.h"
#include "platform/system_error_text.h"
#include "platform/wide_text.h"

namespace {

/// A lock on the whole of a file through one handle: it belongs to that handle, so two opens in
/// one program exclude each other as two programs do, and the system lets it go with the handle.
class HandleLock : public FileLock {
 public:
  explicit HandleLock(HANDLE file) : file_(file) {}
  ~HandleLock() override { CloseHandle(file_); }
  HandleLock(const HandleLock&) = delete;
  HandleLock& operator=(const HandleLock&) = delete;

 private:
  HANDLE file_;
};

}  // namespace

std::expected<std::unique_ptr<FileLock>, Problem> tryLockFile(const std::string& path) {
  const HANDLE file = CreateFileW(wideFromUtf8(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return std::unexpected(Problem{path, systemErrorText(GetLastError())});
  OVERLAPPED whole{};
  if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                 &whole)) {
    return std::make_unique<HandleLock>(file);
  }
  const DWORD cause = GetLastError();
  CloseHandle(file);
  if (cause == ERROR_LOCK_VIOLATION || cause == ERROR_IO_PENDING) return nullptr;
  return std::unexpected(Problem{path, systemErrorText(cause)});
}
