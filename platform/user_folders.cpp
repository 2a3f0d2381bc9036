/*
 * Applies the folder rule to an environment that has already been read. Home is settled first,
 * then the settings and kept-state folders. Each of those two falls back to a folder below home
 * only once home is known, and every folder it fills ends in '/'.
 */
#include "platform/user_folders.h"

namespace {

// Unset, empty and relative values all fail here alike, so each one falls through to the next
// source.
bool isAbsolute(const std::optional<std::string>& path) {
  return path && path->starts_with('/');
}

std::string withSlash(std::string folder) {
  if (!folder.ends_with('/')) folder += '/';
  return folder;
}

}  // namespace

UserFolders userFoldersFrom(const UserEnvironment& environment) {
  UserFolders folders;
  if (isAbsolute(environment.home)) {
    folders.home = withSlash(*environment.home);
  } else if (isAbsolute(environment.accountHome)) {
    folders.home = withSlash(*environment.accountHome);
  }
  if (isAbsolute(environment.xdgConfigHome)) {
    folders.config = withSlash(*environment.xdgConfigHome) + "videoconverter/";
  } else if (!folders.home.empty()) {
    folders.config = folders.home + ".config/videoconverter/";
  }
  if (isAbsolute(environment.xdgStateHome)) {
    folders.state = withSlash(*environment.xdgStateHome) + "videoconverter/";
  } else if (!folders.home.empty()) {
    folders.state = folders.home + ".local/state/videoconverter/";
  }
  return folders;
}
