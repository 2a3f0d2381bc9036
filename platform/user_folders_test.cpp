/*
 * Checks userFoldersFrom against a table of environments, one case for each variable or fallback
 * it exercises. The trace names the case that fails.
 */
#include "platform/user_folders.h"

#include <gtest/gtest.h>

namespace {

// Catches a home taken from a relative or empty $HOME, a relative XDG_CONFIG_HOME or
// XDG_STATE_HOME being used, or a default folder below "/tmp" when the account has no home.
TEST(UserFolders, OneRuleForTheHomeTheSettingsAndTheKeptStateFolder) {
  // Each environment is written by position in member order: home, xdgConfigHome, accountHome,
  // xdgStateHome. The fourth is left out where xdgStateHome is unset. Each expected value lists
  // home, config and state, and leaves documents empty.
  struct Case {
    const char* name;
    UserEnvironment environment;
    UserFolders expected;
  } cases[] = {
      {"HOME",
       {"/home/ann", std::nullopt, "/home/db"},
       {"/home/ann/", "/home/ann/.config/videoconverter/",
        "/home/ann/.local/state/videoconverter/"}},
      {"HOME with slash",
       {"/home/ann/", std::nullopt, std::nullopt},
       {"/home/ann/", "/home/ann/.config/videoconverter/",
        "/home/ann/.local/state/videoconverter/"}},
      {"XDG_CONFIG_HOME",
       {"/home/ann", "/cfg", std::nullopt},
       {"/home/ann/", "/cfg/videoconverter/", "/home/ann/.local/state/videoconverter/"}},
      {"relative XDG_CONFIG_HOME is ignored",
       {"/home/ann", "relative/dir", std::nullopt},
       {"/home/ann/", "/home/ann/.config/videoconverter/",
        "/home/ann/.local/state/videoconverter/"}},
      {"XDG_STATE_HOME",
       {"/home/ann", std::nullopt, std::nullopt, "/st"},
       {"/home/ann/", "/home/ann/.config/videoconverter/", "/st/videoconverter/"}},
      {"XDG_STATE_HOME with slash",
       {"/home/ann", std::nullopt, std::nullopt, "/st/"},
       {"/home/ann/", "/home/ann/.config/videoconverter/", "/st/videoconverter/"}},
      {"relative XDG_STATE_HOME is ignored",
       {"/home/ann", std::nullopt, std::nullopt, "state"},
       {"/home/ann/", "/home/ann/.config/videoconverter/",
        "/home/ann/.local/state/videoconverter/"}},
      {"empty XDG_STATE_HOME is ignored",
       {"/home/ann", std::nullopt, std::nullopt, ""},
       {"/home/ann/", "/home/ann/.config/videoconverter/",
        "/home/ann/.local/state/videoconverter/"}},
      {"no HOME: the password database",
       {std::nullopt, std::nullopt, "/var/lib/svc"},
       {"/var/lib/svc/", "/var/lib/svc/.config/videoconverter/",
        "/var/lib/svc/.local/state/videoconverter/"}},
      {"empty HOME: the password database",
       {"", std::nullopt, "/var/lib/svc"},
       {"/var/lib/svc/", "/var/lib/svc/.config/videoconverter/",
        "/var/lib/svc/.local/state/videoconverter/"}},
      {"relative HOME: the password database",
       {"home", std::nullopt, "/var/lib/svc"},
       {"/var/lib/svc/", "/var/lib/svc/.config/videoconverter/",
        "/var/lib/svc/.local/state/videoconverter/"}},
      {"no home anywhere", {std::nullopt, std::nullopt, std::nullopt}, {"", "", ""}},
      {"no home but XDG_CONFIG_HOME",
       {std::nullopt, "/cfg", std::nullopt},
       {"", "/cfg/videoconverter/", ""}},
      {"no home but XDG_STATE_HOME",
       {std::nullopt, std::nullopt, std::nullopt, "/st"},
       {"", "", "/st/videoconverter/"}},
  };
  // Cases with no home still expect an XDG folder when the variable is absolute, since that folder
  // needs no home. Every folder they cannot derive stays empty.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // For "empty HOME", "" fails the leading '/' test, so home comes from accountHome:
    // "/var/lib/svc" becomes "/var/lib/svc/", and config and state are derived from it.
    const UserFolders folders = userFoldersFrom(c.environment);
    // documents is not compared, because userFoldersFrom never fills it.
    EXPECT_EQ(folders.home, c.expected.home);
    EXPECT_EQ(folders.config, c.expected.config);
    EXPECT_EQ(folders.state, c.expected.state);
  }
}

}  // namespace
