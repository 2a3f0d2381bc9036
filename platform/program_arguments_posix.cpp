/*
 * Copies the POSIX arguments unchanged, since they already arrive as UTF-8 bytes.
 */
#include "platform/program_arguments.h"

std::vector<std::string> programArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}
