// Source and output paths written the Windows way: '\' or '/' between levels, a drive in front.
// The title a file gets and the output folder must come out as they do for POSIX paths.

#include <gtest/gtest.h>

#include <filesystem>

#include "conversion/intake_refusals.h"
#include "conversion/output_name.h"
#include "conversion/source_intake.h"
#include "platform/utf8_path.h"

namespace {

// Catches a title that keeps the folders of a path written with '\'.
TEST(WindowsPaths, TheTitleAndTheRefusalNameTheFileAfterEitherSeparator) {
  struct Case {
    const char* path;
    const char* title;
    const char* name;
  } cases[] = {
      {"C:\\Videos\\Show.S01E01.mp4", "Show.S01E01", "Show.S01E01.mp4"},
      {"C:/Videos/clip with blank.mp4", "clip with blank", "clip with blank.mp4"},
      {"D:\\a/b\\clip é 名.avi", "clip é 名", "clip é 名.avi"},
      {"\\\\server\\share\\holiday.mkv", "holiday", "holiday.mkv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(titleOf(c.path), c.title);
    EXPECT_EQ(refusalLine(Refusal{c.path, "Invalid data"}),
              std::string(c.name) + " is not support! (Invalid data)");
  }
}

// Catches an output folder left relative, or one that gets a second separator or none.
TEST(WindowsPaths, TheOutputFolderIsAbsoluteAndEndsInOneSeparator) {
  const std::string here = utf8FromPath(std::filesystem::current_path());
  struct Case {
    const char* text;
    std::string folder;
  } cases[] = {
      {"C:\\Out", "C:\\Out/"},
      {"C:\\Out\\", "C:\\Out\\"},
      {"C:/Out/My Video", "C:/Out/My Video/"},
      {"relative", here + "\\relative/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(outputFolderFromText(c.text), c.folder);
  }
}

}  // namespace
