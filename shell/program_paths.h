#pragma once

#include <string>
#include <string_view>

/// Where the program runs from and the names derived from its own file name. The executable's
/// name works as an edition switch, so these are computed once at start-up and passed around.
struct ProgramPaths {
  std::string folder;          ///< folder of the resolved executable, ending in '/'
  std::string executableName;  ///< file name of argv[0] (a link with another name counts)
  std::string baseName;        ///< executableName less a trailing ".exe"
};

/// Paths for the running program; `argv0` gives the executable name, /proc/self/exe the folder.
ProgramPaths currentProgramPaths(std::string_view argv0);

/// Paths for an explicit folder and executable name (tests, other platforms).
ProgramPaths programPathsFor(std::string_view folder, std::string_view executableName);

/// The settings file name: base name with its extension (from the last '.') replaced by ".ini",
/// or ".ini" appended when it has none.
std::string settingsFileName(std::string_view baseName);

/// The quality store's file name: "pro " followed by the settings file name.
std::string qualityStoreFileName(std::string_view baseName);

/// The name of kept job list number `slot` (1 for the first window of the program, 2 for a
/// second one running at the same time, …): base name less its extension as for the settings
/// file, then ".json" for slot 1 and "-<slot>.json" for the others.
std::string keptListFileName(std::string_view baseName, int slot);
