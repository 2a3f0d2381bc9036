#pragma once

#include <string>
#include <string_view>
#include <vector>

/// One argument quoted for a POSIX shell: left bare when it holds only characters no shell
/// treats specially, otherwise in single quotes with each single quote written as '\''.
std::string shellQuote(std::string_view argument);

/// The argv as one line that a POSIX shell runs as exactly these arguments.
std::string shellCommandLine(const std::vector<std::string>& argv);
