/*
 * Turns a Windows error code into text. A fixed table maps common codes to the C library's POSIX
 * wording. Any other code gets the system's message with its trailing full stop and line break
 * trimmed, or a numbered fallback when there is none.
 */
#include "platform/windows_error.h"

#include <windows.h>

#include <array>
#include <utility>

#include "platform/wide_text.h"

std::string windowsErrorText(unsigned long code) {
  // One wording for a fault on every system, so that messages and their tests read the same.
  static constexpr std::array<std::pair<DWORD, const char*>, 12> kPosixWording{{
      {ERROR_FILE_NOT_FOUND, "No such file or directory"},
      {ERROR_PATH_NOT_FOUND, "No such file or directory"},
      {ERROR_INVALID_DRIVE, "No such file or directory"},
      {ERROR_BAD_NETPATH, "No such file or directory"},
      {ERROR_ACCESS_DENIED, "Permission denied"},
      {ERROR_SHARING_VIOLATION, "Permission denied"},
      {ERROR_BAD_EXE_FORMAT, "Exec format error"},
      {ERROR_EXE_MACHINE_TYPE_MISMATCH, "Exec format error"},
      {ERROR_DIRECTORY, "Not a directory"},
      {ERROR_FILE_EXISTS, "File exists"},
      {ERROR_ALREADY_EXISTS, "File exists"},
      {ERROR_DISK_FULL, "No space left on device"},
  }};
  // A linear scan of twelve entries in which several codes share one wording; for example,
  // ERROR_PATH_NOT_FOUND gives "No such file or directory".
  for (const auto& [known, text] : kPosixWording) {
    if (known == code) return text;
  }
  wchar_t* message = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  // FormatMessageW allocates the buffer itself. A length of zero means the call failed, so the
  // code is given in decimal instead.
  if (length == 0) return "Windows error " + std::to_string(code);
  std::wstring text(message, length);
  LocalFree(message);
  // The system's messages end in a full stop and a line break.
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.' ||
                           text.back() == L' ')) {
    text.pop_back();
  }
  return utf8FromWide(text);
}
