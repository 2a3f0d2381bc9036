/*
 * Checks the names derived from an executable's file name, both for an explicit folder and for the
 * running test binary. Each case in the first test sends one executable name through
 * programPathsFor and compares the base name, the settings and quality store names, the brand flag
 * and both kept list names with the expected ones.
 */
#include "shell/program_paths.h"

#include <gtest/gtest.h>

#include "shell/edition.h"

TEST(ProgramPaths, DerivesNamesFromTheExecutableName) {
  struct Case {
    const char* executable;
    const char* baseName;
    const char* settings;
    bool brand;
    const char* keptList;        // the first window's kept job list
    const char* secondKeptList;  // a second window's at the same time
  } cases[] = {
      {"videoconverter", "videoconverter", "videoconverter.ini", false, "videoconverter.json",
       "videoconverter-2.json"},
      {"VideoConverter.exe", "VideoConverter", "VideoConverter.ini", false, "VideoConverter.json",
       "VideoConverter-2.json"},
      {"Mirel-ipod.EXE", "Mirel-ipod", "Mirel-ipod.ini", true, "Mirel-ipod.json",
       "Mirel-ipod-2.json"},
      {"my.converter", "my.converter", "my.ini", false, "my.json", "my-2.json"},
      {"exe", "exe", "exe.ini", false, "exe.json", "exe-2.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.executable);
    // "/opt/vc" is given without a trailing slash, so the folder check below shows that
    // programPathsFor adds one.
    const ProgramPaths paths = programPathsFor("/opt/vc", c.executable);
    EXPECT_EQ(paths.folder, "/opt/vc/");
    // Only a trailing ".exe" is stripped, in any letter case ("Mirel-ipod.EXE"), so "my.converter"
    // keeps its whole name as base name. The settings and kept list names cut at the last '.',
    // which gives "my.ini". "exe" has no dot at all and gets ".ini" appended.
    EXPECT_EQ(paths.baseName, c.baseName);
    EXPECT_EQ(settingsFileName(paths.baseName), c.settings);
    EXPECT_EQ(qualityStoreFileName(paths.baseName), std::string("pro ") + c.settings);
    EXPECT_EQ(editionFor(paths.executableName).brand, c.brand);
    EXPECT_EQ(keptListFileName(paths.baseName, 1), c.keptList);
    EXPECT_EQ(keptListFileName(paths.baseName, 2), c.secondKeptList);
  }
}

TEST(ProgramPaths, CurrentProgramFolderIsTheResolvedExecutableFolder) {
  const ProgramPaths paths = currentProgramPaths("/some/link/named-ipod");
  EXPECT_EQ(paths.executableName, "named-ipod");
  ASSERT_FALSE(paths.folder.empty());
  EXPECT_EQ(paths.folder.back(), '/');
  // The folder comes from the resolved executable and not from the link path given as argv0, so it
  // is expected to be the test binary's folder.
  EXPECT_NE(paths.folder.find("/tests/"), std::string::npos) << paths.folder;
}
