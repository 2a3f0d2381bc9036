/*
 * Rebuilds the arguments from the UTF-16 command line on Windows, after setting the console to
 * UTF-8 and putting stdout and stderr in binary mode.
 */
#include "platform/program_arguments.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include <shellapi.h>

#include "platform/wide_text.h"

std::vector<std::string> programArguments(int argc, char** argv) {
  SetConsoleOutputCP(CP_UTF8);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  // When the command line cannot be split, the ANSI-rendered argv is returned as it came.
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(utf8FromWide(wide[i]));
  LocalFree(wide);
  return arguments;
}
