#include "shell/program_paths.h"

#include <gtest/gtest.h>

#include "shell/edition.h"

TEST(ProgramPaths, DerivesNamesFromTheExecutableName) {
  struct Case {
    const char* executable;
    const char* baseName;
    const char* settings;
    bool brand;
  } cases[] = {
      {"videoconverter", "videoconverter", "videoconverter.ini", false},
      {"VideoConverter.exe", "VideoConverter", "VideoConverter.ini", false},
      {"Mirel-ipod.EXE", "Mirel-ipod", "Mirel-ipod.ini", true},
      {"my.converter", "my.converter", "my.ini", false},
      {"exe", "exe", "exe.ini", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.executable);
    const ProgramPaths paths = programPathsFor("/opt/vc", c.executable);
    EXPECT_EQ(paths.folder, "/opt/vc/");
    EXPECT_EQ(paths.baseName, c.baseName);
    EXPECT_EQ(settingsFileName(paths.baseName), c.settings);
    EXPECT_EQ(qualityStoreFileName(paths.baseName), std::string("pro ") + c.settings);
    EXPECT_EQ(editionFor(paths.executableName).brand, c.brand);
  }
}

TEST(ProgramPaths, CurrentProgramFolderIsTheResolvedExecutableFolder) {
  const ProgramPaths paths = currentProgramPaths("/some/link/named-ipod");
  EXPECT_EQ(paths.executableName, "named-ipod");
  ASSERT_FALSE(paths.folder.empty());
  EXPECT_EQ(paths.folder.back(), '/');
  EXPECT_NE(paths.folder.find("/tests/"), std::string::npos) << paths.folder;
}
