#include "conversion/error_line.h"

#include <array>
#include <optional>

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

/// How the codec libraries that print on their own start a line: the name, then the level in
/// brackets.
constexpr std::array<std::string_view, 2> kLibraryPrefixes{"x265 [", "Svt["};
constexpr std::string_view kLibraryErrorLevel = "error]";
/// x265's closing summary, the one line it prints without its prefix.
constexpr std::string_view kX265Summary = "encoded ";
constexpr std::string_view kX265SummaryFrames = " frames in ";

/// The level word and what follows ("info]: …") of a codec library's line, or nothing.
std::optional<std::string_view> libraryLevel(std::string_view line) {
  for (std::string_view prefix : kLibraryPrefixes) {
    if (line.starts_with(prefix)) return line.substr(prefix.size());
  }
  return std::nullopt;
}

}  // namespace

bool isLibraryError(std::string_view line) {
  const auto level = libraryLevel(line);
  return level && level->starts_with(kLibraryErrorLevel);
}

bool isLibraryChatter(std::string_view line) {
  if (const auto level = libraryLevel(line)) return !level->starts_with(kLibraryErrorLevel);
  return line.starts_with(kX265Summary) && line.find(kX265SummaryFrames) != std::string_view::npos;
}

bool reportsError(std::string_view line) {
  if (isLibraryError(line)) return true;
  for (std::string_view phrase : kErrorPhrases) {
    if (line.find(phrase) != std::string_view::npos) return true;
  }
  return false;
}
