#pragma once

#include <string>
#include <vector>

/// File names, without extension, that a careless or hostile user gives files and that this
/// system allows: blanks, quotes, `$`, back ticks, non-ASCII letters and a leading '-' on every
/// system; on POSIX systems also double quotes and a line break, which Windows refuses in names.
std::vector<std::string> awkwardNames();
