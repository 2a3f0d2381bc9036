/*
 * Maps the settings that survive a restart to and from an ini file, key by key. A key that is
 * missing or cannot be read falls back to its default. The default profile comes from the
 * executable's edition and the default output folder from the user's folders. Line breaks are
 * stripped from the folder texts before they are written.
 */
#include "shell/settings_file.h"

#include "shell/edition.h"

namespace {

// Drops every '\n' and '\r' wherever it occurs, so "/data/clips\r\n/" becomes "/data/clips/".
std::string withoutLineBreaks(std::string_view text) {
  std::string clean;
  for (char c : text) {
    if (c != '\n' && c != '\r') clean += c;
  }
  return clean;
}

}  // namespace

int defaultProfileFor(std::string_view executableName) {
  return editionFor(executableName).defaultProfile;
}

std::string defaultOutputFolder(const UserFolders& folders) {
  // The documents folder is preferred and home is used only when documents is empty. When both are
  // empty the result is empty rather than a relative "My Video/".
  const std::string& parent = folders.documents.empty() ? folders.home : folders.documents;
  if (parent.empty()) return {};
  return parent + "My Video/";
}

PersistentSettings loadSettings(const IniFile& file, std::string_view executableName,
                                std::string_view defaultOutput) {
  PersistentSettings settings;
  settings.videoFirstPage = file.readBool("plane", "video", true);
  settings.audioFirstPage = file.readBool("plane", "audio", true);
  settings.outputFolder = file.readString("output", "path", defaultOutput);
  settings.selcetindex = file.readInteger("profiles", "selcetindex", 1);
  settings.selcetsubindex =
      file.readInteger("profiles", "selcetsubindex", defaultProfileFor(executableName));
  settings.finishAction = file.readInteger("profiles", "FinishSelcet", 0);
  // A count below 0 (an edited file) would convert nothing: one at a time, as by default.
  const int filesAtOnce = file.readInteger("output", "jobs", 1);
  // Zero is kept, because it asks for one job per processor core. Only negative counts fall back,
  // so jobs=-4 reads as 1.
  settings.filesAtOnce = filesAtOnce < 0 ? 1 : filesAtOnce;
  settings.sourceFolder = file.readString("input", "lastfolder", "");
  return settings;
}

std::expected<void, Problem> saveSettings(IniFile& file, const PersistentSettings& settings) {
  // The writes are chained with &&, so the first refused write skips all the keys after it.
  const bool written =
      file.writeString("output", "path", withoutLineBreaks(settings.outputFolder)) &&
      file.writeInteger("output", "jobs", settings.filesAtOnce) &&
      file.writeInteger("profiles", "selcetsubindex", settings.selcetsubindex) &&
      file.writeInteger("profiles", "selcetindex", settings.selcetindex) &&
      file.writeInteger("profiles", "FinishSelcet", settings.finishAction) &&
      file.writeBool("plane", "video", settings.videoFirstPage) &&
      file.writeBool("plane", "audio", settings.audioFirstPage) &&
      file.writeString("input", "lastfolder", withoutLineBreaks(settings.sourceFolder));
  if (written) return {};
  return std::unexpected(Problem{file.path(), "cannot write the settings"});
}
