#pragma once

#include <string>
#include <string_view>
#include <vector>

/// An argv written as one line that a shell runs as exactly these arguments: what `vconv plan`
/// and `--dry-run` print.

/// One argument for a POSIX shell: left bare when it holds only characters no shell treats
/// specially, otherwise in single quotes with each single quote written as '\''.
std::string posixShellQuote(std::string_view argument);

/// The argv as a POSIX shell line.
std::string posixShellLine(const std::vector<std::string>& argv);

/// The argv as a line typed at cmd.exe's prompt (or given to `cmd /c`): the program in double
/// quotes, each other argument quoted for the program's runtime (windowsArgument) with a caret
/// before every character cmd.exe acts on (^ & | < > ( ) % ! and the double quote), so that cmd.exe
/// passes the arguments on exactly as written.
std::string cmdShellLine(const std::vector<std::string>& argv);

/// The argv as a line for this system's shell: cmd.exe on Windows, a POSIX shell elsewhere.
std::string systemShellLine(const std::vector<std::string>& argv);
