#pragma once

#include <string>

/// The reason a Windows call failed with `code` (its GetLastError), worded as the POSIX texts
/// the rest of the program shows ("No such file or directory", "Permission denied", …); a code
/// those texts do not cover reads as the system's own message.
std::string systemErrorText(unsigned long code);
