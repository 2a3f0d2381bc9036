/*
 * On POSIX the UTF-8 path goes to std::fopen as it is.
 */
#include "platform/open_file.h"

std::FILE* openFile(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}
