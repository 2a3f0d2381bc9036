#include "platform/shell_line.h"

#include "platform/windows_command_line.h"

std::string posixShellQuote(std::string_view argument) {
  const bool plain =
      !argument.empty() && argument.find_first_not_of(
                               "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                               "_-+=/.,:@%") == std::string_view::npos;
  if (plain) return std::string(argument);
  std::string quoted = "'";
  for (const char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string posixShellLine(const std::vector<std::string>& argv) {
  std::string line;
  for (const std::string& argument : argv) {
    if (!line.empty()) line += ' ';
    line += posixShellQuote(argument);
  }
  return line;
}

namespace {

/// Outside double quotes a caret makes the character after it plain to cmd.exe, and cmd.exe
/// drops the caret.
std::string caretEscaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    if (std::string_view("^&|<>()%!\"").find(c) != std::string_view::npos) escaped += '^';
    escaped += c;
  }
  return escaped;
}

/// cmd.exe finds the program by the first word of the line, so a program name with blanks must
/// stay in real double quotes. Inside them cmd.exe leaves everything alone but %, which still
/// expands a variable: each % steps out of the quotes as ^%.
std::string cmdProgram(std::string_view program) {
  std::string quoted = "\"";
  for (const char c : program) quoted += c == '%' ? std::string("\"^%\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

std::string cmdShellLine(const std::vector<std::string>& argv) {
  if (argv.empty()) return {};
  std::string line = cmdProgram(argv.front());
  for (size_t i = 1; i < argv.size(); ++i) {
    line += ' ';
    line += caretEscaped(windowsArgument(argv[i]));
  }
  return line;
}

std::string systemShellLine(const std::vector<std::string>& argv) {
#ifdef _WIN32
  return cmdShellLine(argv);
#else
  return posixShellLine(argv);
#endif
}
