/*
 * Reads $HOME, the two XDG variables and the password entry of the real user id, then passes them
 * unchanged to userFoldersFrom.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/user_folders.h"

namespace {

std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace

UserFolders currentUserFolders() {
  UserEnvironment environment;
  environment.home = variable("HOME");
  environment.xdgConfigHome = variable("XDG_CONFIG_HOME");
  environment.xdgStateHome = variable("XDG_STATE_HOME");
  // A missing entry or home field leaves accountHome unset, so the rule has no fallback.
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    environment.accountHome = std::string(entry->pw_dir);
  }
  return userFoldersFrom(environment);
}
