/*
 * Builds a program's folder, executable name and base name from argv0 or from given parts, and
 * derives the names of its settings, quality store and kept-list files from that base name. Every
 * derived name is built from the stem: the base name cut at its last dot.
 */
#include "shell/program_paths.h"

#include "model/text.h"
#include "platform/executable_path.h"
#include "platform/path_text.h"

ProgramPaths programPathsFor(std::string_view folder, std::string_view executableName) {
  ProgramPaths paths;
  paths.folder = folder;
  // A trailing separator lets callers append file names directly.
  if (!endsWithPathSeparator(paths.folder)) paths.folder += '/';
  paths.executableName = executableName;
  paths.baseName = paths.executableName;
  // Only the file-name part is checked, case-insensitively, so "Conv.EXE" gives base name "Conv".
  if (lowerAscii(fileNameOf(executableName)).ends_with(".exe")) {
    paths.baseName.resize(paths.baseName.size() - 4);
  }
  return paths;
}

ProgramPaths currentProgramPaths(std::string_view argv0) {
  return programPathsFor(executableFolder(argv0), fileNameOf(argv0));
}

namespace {

/// The base name less its extension, from the last '.'.
std::string stemOf(std::string_view baseName) {
  // "a.b.exe" gives "a.b"; a name without a dot stays whole.
  const size_t dot = baseName.find_last_of('.');
  return std::string(dot == std::string_view::npos ? baseName : baseName.substr(0, dot));
}

}  // namespace

std::string settingsFileName(std::string_view baseName) {
  return stemOf(baseName) + ".ini";
}

std::string qualityStoreFileName(std::string_view baseName) {
  return "pro " + settingsFileName(baseName);
}

std::string keptListFileName(std::string_view baseName, int slot) {
  std::string name = stemOf(baseName);
  // Slot 1 gives "name.json"; slot 2 gives "name-2.json".
  if (slot != 1) {
    name += '-';
    name += std::to_string(slot);
  }
  return name + ".json";
}
