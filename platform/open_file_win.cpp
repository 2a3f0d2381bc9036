#include <windows.h>

#include <cerrno>

#include "platform/open_file.h"
#include "platform/wide_text.h"

std::FILE* openFile(const std::string& path, const char* mode) {
  const std::wstring name = wideFromUtf8(path);
  // Windows refuses to open a folder as "permission denied"; it is told as what it is.
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    errno = EISDIR;
    return nullptr;
  }
  return _wfopen(name.c_str(), wideFromUtf8(mode).c_str());
}
