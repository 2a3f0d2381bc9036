#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "model/problem.h"
#include "platform/ini_file.h"
#include "platform/user_folders.h"

/// The choices that survive a restart.
/// The keys "selcetindex", "selcetsubindex" and "FinishSelcet" are kept as spelled: see
/// GLOSSARY.md.
struct PersistentSettings {
  bool videoFirstPage = true;  ///< "plane"/"video": the video category opens on its first page
  bool audioFirstPage = true;  ///< "plane"/"audio"
  std::string outputFolder;    ///< "output"/"path"
  int selcetindex = 1;         ///< "profiles"/"selcetindex": highlighted category number
  int selcetsubindex = 1;      ///< "profiles"/"selcetsubindex": the selected profile number
  int finishAction = 0;        ///< "profiles"/"FinishSelcet": 0 nothing, 1 open folder, 2 shut down
  int filesAtOnce = 1;       ///< "output"/"jobs": jobs converting at once, 0 one per processor core
  std::string sourceFolder;  ///< "input"/"lastfolder": where files were added from last; empty
                             ///< before the first
};

/// The profile a program opens on when its settings name none: its edition's (edition.h).
int defaultProfileFor(std::string_view executableName);

/// The default output folder: "My Video" in the user's documents folder where the system has one
/// (Windows), else in the home folder, ending in '/'; empty when the account has neither.
std::string defaultOutputFolder(const UserFolders& folders);

/// Reads every key with its default; the default profile comes from the executable name and
/// the output folder defaults to `defaultOutput`.
PersistentSettings loadSettings(const IniFile& file, std::string_view executableName,
                                std::string_view defaultOutput);

/// Writes the keys in their fixed order. A line break in the output folder would break the
/// file, so it is stripped. Fails, naming the file, when a write is refused.
[[nodiscard]] std::expected<void, Problem> saveSettings(IniFile& file,
                                                        const PersistentSettings& settings);
