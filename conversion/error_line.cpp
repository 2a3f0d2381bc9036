#include "conversion/error_line.h"

#include <array>

namespace {

/// Phrases by which the encoder and the system messages it passes on name a fault. Lines that
/// only follow from an earlier fault ("Error initializing output stream 0:0 -- ") are left out.
constexpr std::array<std::string_view, 21> kErrorPhrases{
    "No space left on device",
    "No such file or directory",
    "Invalid argument",
    "Permission denied",
    "Error while",
    "Error opening",
    "Error writing",
    "Error closing",
    "Invalid data found",
    "Could not",
    "Unknown encoder",
    "Unknown decoder",
    "Unrecognized option",
    "Read-only file system",
    "Input/output error",
    "File name too long",
    "Is a directory",
    "Not a directory",
    "Operation not permitted",
    "Disk quota exceeded",
    "does not contain any stream",
};

}  // namespace

bool reportsError(std::string_view line) {
  for (std::string_view phrase : kErrorPhrases) {
    if (line.find(phrase) != std::string_view::npos) return true;
  }
  return false;
}
