// Folders written the Windows way through what the window core takes apart: where the file
// dialogs open, the folder a choice was made in, and the program's own folder and name.

#include <gtest/gtest.h>

#include "platform/system_files.h"
#include "platform/utf8_path.h"
#include "shell/program_paths.h"
#include "shell/source_folder.h"
#include "tests/support/test_env.h"

namespace {

// Catches a folder taken only up to a '/' when the path is written with '\'; the folder ends in
// '/' as the program's folders do.
TEST(WindowsPaths, TheFolderHoldingAPathEndsAtItsLastSeparator) {
  struct Case {
    const char* path;
    const char* folder;
  } cases[] = {
      {"C:\\Videos\\clip.mp4", "C:\\Videos/"},
      {"C:/Videos/Holidays/", "C:/Videos/"},
      {"C:\\Videos/Holidays\\clip é.mp4", "C:\\Videos/Holidays/"},
      {"C:\\clip.mp4", "C:/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(folderHolding(c.path), c.folder);
  }
}

// Catches a dialog that opens on a folder no longer there, on a drive's bare root, or on a
// relative folder (which Windows would take from the working folder).
TEST(WindowsPaths, TheDialogsOpenOnTheNearestFolderThatIsLeft) {
  TempFolder temp;
  SystemFiles files;
  const std::string home = "C:/Users/ann/";
  const std::string existing = utf8FromPath(temp.path());
  struct Case {
    std::string last;
    std::string start;
  } cases[] = {
      {existing + "\\gone\\deeper\\", existing + "/"},
      {existing + "/gone/deeper", existing + "/"},
      {existing, existing + "/"},
      {"C:\\", home},
      {"Videos\\Holidays", home},
      {"", home},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    EXPECT_EQ(sourceDialogStart(c.last, home, files), c.start);
  }
}

// Catches a program folder that gets a second separator, and a name whose ".exe" is kept
// whatever case it is written in.
TEST(WindowsPaths, TheProgramFolderEndsInOneSeparatorAndTheNameLosesItsExe) {
  EXPECT_EQ(programPathsFor("C:/Program Files/Video Converter", "vconv.exe").folder,
            "C:/Program Files/Video Converter/");
  EXPECT_EQ(programPathsFor("C:\\Program Files\\Video Converter\\", "VCONV.EXE").folder,
            "C:\\Program Files\\Video Converter\\");
  EXPECT_EQ(programPathsFor("C:\\x", "psp-converter.exe").baseName, "psp-converter");
  const ProgramPaths current = currentProgramPaths("C:\\elsewhere\\named-ipod.exe");
  EXPECT_EQ(current.executableName, "named-ipod.exe");
  EXPECT_EQ(current.baseName, "named-ipod");
  EXPECT_TRUE(current.folder.ends_with("/tests/")) << current.folder;
}

}  // namespace
