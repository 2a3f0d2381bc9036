#include "platform/windows_command_line.h"

std::string windowsArgument(std::string_view argument) {
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string_view::npos) {
    return std::string(argument);
  }
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are literal unless a double quote follows them: then each one is doubled and
    // the quote itself escaped.
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    quoted += c;
    backslashes = 0;
  }
  // The closing quote must not be escaped by the argument's own trailing backslashes.
  quoted.append(2 * backslashes, '\\');
  return quoted + "\"";
}

std::string windowsCommandLine(const std::vector<std::string>& argv) {
  std::string line;
  for (size_t i = 0; i < argv.size(); ++i) {
    const std::string& argument = argv[i];
    if (i == 0) {
      const bool bare = !argument.empty() && argument.find_first_of(" \t") == std::string::npos;
      line += bare ? argument : "\"" + argument + "\"";
      continue;
    }
    line += ' ';
    line += windowsArgument(argument);
  }
  return line;
}
