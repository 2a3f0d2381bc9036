#pragma once

#include <string>

/// The text of a Windows error code (GetLastError), worded as the C library words the same
/// fault on POSIX systems where there is such a fault ("No such file or directory",
/// "Permission denied", ...), else the system's own message.
std::string windowsErrorText(unsigned long code);
