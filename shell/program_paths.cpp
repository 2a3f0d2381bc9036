#include "shell/program_paths.h"

#include <filesystem>

namespace {

std::string_view fileNameOf(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

ProgramPaths programPathsFor(std::string_view folder, std::string_view executableName) {
  ProgramPaths paths;
  paths.folder = folder;
  if (paths.folder.empty() || paths.folder.back() != '/') paths.folder += '/';
  paths.executableName = executableName;
  paths.baseName = paths.executableName;
  if (lowerAscii(fileNameOf(executableName)).ends_with(".exe")) {
    paths.baseName.resize(paths.baseName.size() - 4);
  }
  return paths;
}

ProgramPaths currentProgramPaths(std::string_view argv0) {
  std::error_code error;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) executable = std::filesystem::absolute(std::string(argv0), error);
  return programPathsFor(executable.parent_path().string(), fileNameOf(argv0));
}

bool isBrandEdition(std::string_view executableName) {
  return lowerAscii(executableName).find("mirel") != std::string::npos;
}

std::string settingsFileName(std::string_view baseName) {
  const size_t dot = baseName.find_last_of('.');
  std::string name(dot == std::string_view::npos ? baseName : baseName.substr(0, dot));
  return name + ".ini";
}

std::string qualityStoreFileName(std::string_view baseName) {
  return "pro " + settingsFileName(baseName);
}
