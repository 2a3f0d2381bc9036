#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The account's folders that the programs write into, each ending in '/'.
struct UserFolders {
  std::string home;     ///< the account's home folder; empty when the account has none
  std::string config;   ///< where the settings files live; empty when there is no home either
  std::string state{};  ///< where the window keeps its job list; empty when there is no home either
  /// where the user keeps documents, when the system has such a folder apart from the home
  /// folder (Windows' Documents); empty otherwise
  std::string documents{};
};

/// What the environment says, before any rule is applied: a variable that is not set is
/// nothing; `accountHome` is the home folder of the account's password entry.
struct UserEnvironment {
  std::optional<std::string> home;            ///< $HOME
  std::optional<std::string> xdgConfigHome;   ///< $XDG_CONFIG_HOME
  std::optional<std::string> accountHome;     ///< the password database's home folder
  std::optional<std::string> xdgStateHome{};  ///< $XDG_STATE_HOME
};

/// The one rule for the user's folders. Home: $HOME when it is an absolute path, else the
/// account's home from the password database, else none. Settings: $XDG_CONFIG_HOME when it is
/// an absolute path (relative values are invalid under the base-directory rules), else
/// home + ".config", followed by "videoconverter/". Kept state: $XDG_STATE_HOME when it is an
/// absolute path, else home + ".local/state", followed by "videoconverter/".
UserFolders userFoldersFrom(const UserEnvironment& environment);

/// The folders of the user running this program.
UserFolders currentUserFolders();
