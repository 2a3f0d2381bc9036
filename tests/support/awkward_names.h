#pragma once

#include <string>
#include <vector>

/// File names, without extension, that a careless or hostile user gives files and that this
/// system allows: blanks, quotes, `$`, back ticks, non-ASCII letters and a leading '-' on every
/// system; on POSIX systems also double quotes and a line break, which Windows refuses in names.
std::vector<std::string> awkwardNames();

/// An input and an output file name that look like encoder options and protocols to a careless
/// command line: a leading '-', "$1", quotes, non-ASCII letters, and on POSIX systems the
/// protocol colon and double quotes, which Windows refuses in names.
struct OptionLikeNames {
  std::string input;
  std::string output;
};
OptionLikeNames optionLikeNames();
