#include "shell/settings_file.h"

#include <array>
#include <utility>

#include "model/text.h"

namespace {

/// Words of the executable name and the profile each opens on, tested in this order.
constexpr std::array<std::pair<std::string_view, int>, 14> kDefaultProfiles{{
    {"avi", 102},
    {"mp3", 17},
    {"audio", 17},
    {"3gp", 69},
    {"psp", 53},
    {"mpeg", 110},
    {"mp4", 118},
    {"mkv", 125},
    {"ipod", 27},
    {"iphone", 36},
    {"gphone", 41},
    {"wmv", 7},
    {"rm", 6},
    {"flv", 11},
}};

std::string withoutLineBreaks(std::string_view text) {
  std::string clean;
  for (char c : text) {
    if (c != '\n' && c != '\r') clean += c;
  }
  return clean;
}

}  // namespace

int defaultProfileFor(std::string_view executableName) {
  const std::string name = lowerAscii(executableName);
  for (const auto& [word, profile] : kDefaultProfiles) {
    if (name.find(word) != std::string::npos) return profile;
  }
  return 1;
}

std::string defaultOutputFolder(const UserFolders& folders) {
  if (folders.home.empty()) return {};
  return folders.home + "My Video/";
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
  return settings;
}

std::string saveSettings(IniFile& file, const PersistentSettings& settings) {
  const bool written =
      file.writeString("output", "path", withoutLineBreaks(settings.outputFolder)) &&
      file.writeInteger("profiles", "selcetsubindex", settings.selcetsubindex) &&
      file.writeInteger("profiles", "selcetindex", settings.selcetindex) &&
      file.writeInteger("profiles", "FinishSelcet", settings.finishAction) &&
      file.writeBool("plane", "video", settings.videoFirstPage) &&
      file.writeBool("plane", "audio", settings.audioFirstPage);
  if (written) return {};
  return file.path() + ": cannot write the settings";
}
