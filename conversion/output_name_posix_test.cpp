// Output names on a POSIX file system: folders written the POSIX way, and dangling symbolic
// links, which count as taken names.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "conversion/output_name.h"
#include "platform/system_files.h"
#include "tests/support/test_env.h"

namespace {

// Each result ends in one '/': a text already ending in one gets none added, a relative text is
// resolved against the current folder, and an empty text stays empty.
TEST(OutputName, MakesTheFolderAbsoluteWithATrailingSlash) {
  struct Case {
    const char* text;
    std::string folder;
  } cases[] = {
      {"/data/Out", "/data/Out/"},
      {"/data/Out/", "/data/Out/"},
      {"relative", std::filesystem::current_path().string() + "/relative/"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(outputFolderFromText(c.text), c.folder);
  }
}

// A dangling link has no target, yet files.exists must report its name taken, so the namer skips
// "link.mp4" and returns "link_1.mp4".
TEST(OutputName, CountsFilesFoldersAndDanglingLinksAsTaken) {
  TempFolder folder;
  std::ofstream(folder.file("file.mp4")) << "x";
  std::filesystem::create_directory(folder.file("folder.mp4"));
  // The link points at "nowhere", which is never created.
  std::filesystem::create_symlink(folder.file("nowhere"), folder.file("link.mp4"));
  SystemFiles files;
  PredictingNamer namer(files);
  for (const char* name : {"file.mp4", "folder.mp4", "link.mp4"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(files.exists(folder.file(name)));
  }
  EXPECT_FALSE(files.exists(folder.file("free.mp4")));
  EXPECT_EQ(namer.name(folder.path().string() + "/", "link", ".mp4"), folder.file("link_1.mp4"));
}

// Catches a check-then-create gap: namers racing for one title must each get their own file,
// and a name that anything already has, even a dangling link, is never handed out.
TEST(OutputName, ReservationsNeverShareANameAndNeverTouchAnExistingFile) {
  TempFolder folder;
  const std::string base = folder.path().string() + "/";
  std::ofstream(folder.file("clip.mp4")) << "keep me";
  std::filesystem::create_symlink(folder.file("nowhere"), folder.file("clip_1.mp4"));
  // Eight threads, each with its own SystemFiles and namer, race for "clip"; with "clip.mp4" and
  // "clip_1.mp4" taken, they must end with eight distinct names.
  constexpr int kRacers = 8;
  std::vector<std::string> names(kRacers);
  std::vector<std::thread> racers;
  for (int i = 0; i < kRacers; ++i) {
    racers.emplace_back([&, i] {
      SystemFiles files;
      ReservingNamer namer(files);
      // value_or turns a problem into "failed", so every slot holds a string the checks can
      // compare.
      names[i] = namer.name(base, "clip", ".mp4").value_or("failed");
    });
  }
  for (std::thread& racer : racers) racer.join();
  const std::set<std::string> distinct(names.begin(), names.end());
  EXPECT_EQ(distinct.size(), static_cast<size_t>(kRacers));
  for (const std::string& name : names) {
    EXPECT_NE(name, "failed");
    EXPECT_NE(name, base + "clip.mp4");
    EXPECT_NE(name, base + "clip_1.mp4");
    EXPECT_TRUE(std::filesystem::is_regular_file(name)) << name;
    // A size of zero shows that the name was reserved empty and that nothing was written into it.
    EXPECT_EQ(std::filesystem::file_size(name), 0u);
  }
  // Seven bytes: "keep me" is left as it was by every racer.
  EXPECT_EQ(std::filesystem::file_size(folder.file("clip.mp4")), 7u);
  // Exclusive creation must not follow the dangling link and create its target.
  EXPECT_FALSE(std::filesystem::exists(folder.file("nowhere")));

  SystemFiles files;
  ReservingNamer namer(files);
  // A missing folder makes createExclusive fail, and the system's message comes back in the
  // problem instead of a name.
  const auto missing = namer.name(base + "no/such/folder/", "clip", ".mp4");
  ASSERT_FALSE(missing.has_value());
  EXPECT_NE(problemText(missing.error()).find("No such file or directory"), std::string::npos)
      << problemText(missing.error());
}

}  // namespace
