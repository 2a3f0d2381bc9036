#pragma once

#include <string>
#include <string_view>
#include <vector>

/// `text` safe to print on a terminal: control characters (below 0x20, and 0x7f) are written
/// as "\xNN", so a file name cannot move the cursor, colour the terminal or break a line.
std::string escapeControls(std::string_view text);

/// One argument quoted for a POSIX shell: left bare when it holds only characters no shell
/// treats specially, otherwise in single quotes with each single quote written as '\''.
std::string shellQuote(std::string_view argument);

/// The argv as one line that a POSIX shell runs as exactly these arguments.
std::string shellCommandLine(const std::vector<std::string>& argv);
