// Names with letters beyond ASCII through every seam that takes a path: each must reach the
// system as the very name the standard library sees for it, not as its bytes read in another
// encoding (which would still find its own files again, under a garbled name).

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/file_lock.h"
#include "platform/ini_file.h"
#include "platform/open_file.h"
#include "tests/support/disk_files.h"
#include "tests/support/file_worlds.h"

namespace {

TEST(Utf8Names, ANonAsciiNameRoundTripsThroughFilesTheIniFileAndTheAtomicReplace) {
  TempFolder temp;
  const std::filesystem::path folderPath = temp.path() / std::filesystem::path(u8"Vidéos 名");
  const std::filesystem::path clipPath = folderPath / std::filesystem::path(u8"clip é ü 名.mp4");
  const std::string folder = utf8FromPath(temp.path()) + "/Vidéos 名/";
  const std::string clip = folder + "clip é ü 名.mp4";
  SystemFiles files;

  ASSERT_EQ(errorOf(files.makeFolders(folder)), "succeeded");
  EXPECT_TRUE(std::filesystem::is_directory(folderPath));
  ASSERT_EQ(files.createExclusive(clip), true);
  EXPECT_TRUE(std::filesystem::is_regular_file(clipPath));
  EXPECT_EQ(files.createExclusive(clip), false);
  EXPECT_TRUE(files.exists(clip));
  EXPECT_EQ(files.stat(clip).value().kind, FileKind::File);
  EXPECT_EQ(files.list(folder).value(), std::vector<std::string>{"clip é ü 名.mp4"});

  ASSERT_TRUE(replaceFileAtomically(clip, "replaced"));
  EXPECT_EQ(fileText(utf8FromPath(clipPath)), "replaced");
  EXPECT_EQ(files.list(folder).value(), std::vector<std::string>{"clip é ü 名.mp4"})
      << "the temporary file is gone";
  std::FILE* opened = openFile(clip, "rb");
  ASSERT_NE(opened, nullptr);
  std::fclose(opened);

  const std::string settings = folder + "réglages 名.ini";
  ASSERT_TRUE(IniFile(settings).writeString("output", "path", clip));
  EXPECT_TRUE(
      std::filesystem::is_regular_file(folderPath / std::filesystem::path(u8"réglages 名.ini")));
  EXPECT_EQ(IniFile(settings).readString("output", "path", ""), clip);

  auto lock = tryLockFile(folder + "列表.lock");
  ASSERT_TRUE(lock.has_value()) << problemText(lock.error());
  EXPECT_NE(*lock, nullptr);
  EXPECT_TRUE(std::filesystem::is_regular_file(folderPath / std::filesystem::path(u8"列表.lock")));

  EXPECT_EQ(errorOf(files.remove(clip)), "succeeded");
  EXPECT_FALSE(std::filesystem::exists(clipPath));
}

}  // namespace
