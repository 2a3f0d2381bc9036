#pragma once

#include <string>
#include <vector>

/// The program's arguments as UTF-8 texts, the program's own name first. POSIX systems hand
/// `main` the bytes as they were given; Windows hands it their rendering in the ANSI code page,
/// which loses letters, so there they are read again from the UTF-16 command line. Windows also
/// gets its console set to UTF-8 here, and stdout and stderr to write each line as it is written,
/// without a carriage return before its line feed, so that what the program prints reads the
/// same on every system and in every pipe.
std::vector<std::string> programArguments(int argc, char** argv);
