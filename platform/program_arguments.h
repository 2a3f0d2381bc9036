#pragma once

#include <string>
#include <vector>

/// The program's arguments as UTF-8 texts, the program's own name first. POSIX systems hand
/// `main` the bytes as they were given; Windows hands it their rendering in the ANSI code page,
/// which loses letters, so there they are read again from the UTF-16 command line. Windows also
/// gets its console set to UTF-8 here, so that what the program prints reads as it was written.
std::vector<std::string> programArguments(int argc, char** argv);
