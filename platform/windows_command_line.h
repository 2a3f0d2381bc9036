#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Windows hands a program one command line, not an argv: the C runtime of the program (and
/// CommandLineToArgvW) split it again. These functions write an argv so that it splits back into
/// exactly the same items. They are plain text work, built and tested on every system.

/// One argument in the form the runtime's splitter reads back unchanged: as it is when it holds
/// no blank, tab, line break or double quote and is not empty; otherwise in double quotes, with
/// each double quote written as \" and the backslashes before a quote or the closing quote
/// doubled (other backslashes stand for themselves).
std::string windowsArgument(std::string_view argument);

/// The whole command line. The program name, argv[0], is read by other rules (no backslash
/// escapes, ended by the next quote or blank), so it is only put in double quotes when it holds
/// a blank or a tab or is empty; a Windows file name cannot hold a double quote.
std::string windowsCommandLine(const std::vector<std::string>& argv);
