/*
 * Maps Windows error codes to the POSIX wording the program shows, with several related codes
 * sharing one text, and falls back to the system's own message, trimmed, or to a numbered text
 * when there is none.
 */
#include "platform/system_error_text.h"

#include <windows.h>

#include "platform/wide_text.h"

namespace {

/// The system's own message for `code`, on one line and without its closing full stop.
std::string systemMessage(DWORD code) {
  wchar_t* buffer = nullptr;
  // FORMAT_MESSAGE_ALLOCATE_BUFFER has Windows allocate the text and store its address through the
  // pointer passed, hence the cast of &buffer; LocalFree releases it.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // length counts UTF-16 units without the terminator; zero means no message was found.
  std::wstring text = length > 0 ? std::wstring(buffer, length) : std::wstring();
  LocalFree(buffer);
  // System messages end in a full stop and line break, so "Access is denied.\r\n" is trimmed to
  // "Access is denied".
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                           text.back() == L'.')) {
    text.pop_back();
  }
  // An empty text, from a failed lookup or a message made only of those trailing marks, falls back
  // to the number.
  if (text.empty()) return "Windows error " + std::to_string(code);
  return utf8FromWide(text);
}

}  // namespace

std::string systemErrorText(unsigned long code) {
  // Related codes share one text: a missing file, a missing path and an unknown drive all read "No
  // such file or directory".
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return "No such file or directory";
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
      return "Permission denied";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_BUSY:
      return "Device or resource busy";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return "File exists";
    case ERROR_DIR_NOT_EMPTY:
      return "Directory not empty";
    case ERROR_DIRECTORY:
      return "Not a directory";
    case ERROR_FILENAME_EXCED_RANGE:
      return "File name too long";
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
      return "Invalid file name";
    case ERROR_INVALID_PARAMETER:
      return "Invalid argument";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "No space left on device";
    case ERROR_WRITE_PROTECT:
      return "Read-only file system";
    case ERROR_NOT_SAME_DEVICE:
      return "Invalid cross-device link";
    case ERROR_TOO_MANY_OPEN_FILES:
      return "Too many open files";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return "Cannot allocate memory";
    case ERROR_CANT_RESOLVE_FILENAME:
      return "Too many levels of symbolic links";
    // Every code not listed, zero included, reads as the system's message.
    default:
      return systemMessage(code);
  }
}
