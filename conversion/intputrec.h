#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The record of one encoder run: filled for a job (or a snapshot), executed by the runner.
/// Kept as spelled: see GLOSSARY.md.
struct intputrec {
  std::string infile;      ///< source file path
  std::string outfile;     ///< output file path
  std::string exefile;     ///< encoder path: program folder + "register.dat"; set at start-up
  std::string workdir;     ///< program folder with its trailing '/'; set at start-up
  std::string videoopt;    ///< " -r 25 -b N" or empty
  std::string audioopt;    ///< " -ab N" or empty
  int32_t duration = 0;    ///< job length in seconds, the divisor of the progress
  std::string formatopt;   ///< profile encoder arguments, or the disc target option
  std::string sizeopt;     ///< " -s WxH" or empty
  std::string rateopt;     ///< " -ar N " or empty
  std::string channelopt;  ///< " -ac N"
  std::string aspectopt;   ///< " -aspect R" or empty
  std::string startopt;    ///< " -ss HH:MM:SS"
  std::string lengthopt;   ///< " -t HH:MM:SS"
};

/// The command-line text shown to the user: the pieces joined exactly as they stand, with
/// paths holding a blank in double quotes.
std::string commandLineText(const intputrec& record);

/// The argv actually run: the same options split into arguments, every path one argument
/// whatever its characters, no shell involved.
std::vector<std::string> commandArgv(const intputrec& record);
