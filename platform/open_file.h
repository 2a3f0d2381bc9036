#pragma once

#include <cstdio>
#include <string>

/// Opens the file at the UTF-8 `path` as std::fopen does with `mode` ("rb"): null, with errno
/// set, when it cannot be opened. On Windows the name goes to the system in UTF-16, so names
/// with letters beyond the ANSI code page open too, and a folder, which Windows opens as no
/// file, is refused as EISDIR.
std::FILE* openFile(const std::string& path, const char* mode);
