/*
 * Quotes arguments for a POSIX shell; shellCommandLine joins each quoted argument with single
 * spaces.
 */
#include "cli/terminal_text.h"

std::string shellQuote(std::string_view argument) {
  // An empty argument is never plain, so it becomes ''.
  const bool plain =
      !argument.empty() && argument.find_first_not_of(
                               "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                               "_-+=/.,:@%") == std::string_view::npos;
  if (plain) return std::string(argument);
  std::string quoted = "'";
  // Example: it's becomes 'it'\''s'.
  for (const char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string shellCommandLine(const std::vector<std::string>& argv) {
  std::string line;
  for (const std::string& argument : argv) {
    if (!line.empty()) line += ' ';
    line += shellQuote(argument);
  }
  return line;
}
