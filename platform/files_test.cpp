// The file-system seam on the disk and its in-memory fake, through one table of cases, so the
// fake the window core's tests run on answers as the disk does. What only POSIX systems have
// (pipes in a folder, permission bits) is in files_posix_test.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/support/file_worlds.h"

namespace {

using WorldMaker = std::function<std::unique_ptr<FileWorld>()>;

class FilesTest : public testing::TestWithParam<WorldMaker> {
 protected:
  FilesTest() : world(GetParam()()), files(world->files()), root(world->root()) {}
  std::string at(const std::string& name) const { return root + name; }

  std::unique_ptr<FileWorld> world;
  Files& files;
  std::string root;
};

/// Names a shell or an argument parser would trip over, which the file system takes as they are.
const std::vector<std::string> kOddNames{
    "a b.mp4", "it's 'quoted'.avi", "$HOME.mkv", "Sommer in Köln.mp4", "-rf.avi", "日本.wmv"};

}  // namespace

// Catches a missing size, a folder taken for a file, and reasons that differ between the disk
// and the fake.
TEST_P(FilesTest, StatTellsKindSizeAndWhyNot) {
  world->addFile(at("clip.mp4"), 5);
  world->addFolder(at("sub"));
  const auto clip = files.stat(at("clip.mp4"));
  ASSERT_TRUE(clip.has_value()) << problemText(clip.error());
  EXPECT_EQ(clip->kind, FileKind::File);
  EXPECT_EQ(clip->size, 5u);
  EXPECT_TRUE(clip->readable);
  EXPECT_EQ(files.stat(at("sub"))->kind, FileKind::Folder);
  EXPECT_EQ(files.stat(at("sub/"))->kind, FileKind::Folder);

  struct Case {
    const char* name;
    const char* reason;
  } refused[] = {
      {"missing.mp4", "No such file or directory"},
      {"missing/clip.mp4", "No such file or directory"},
      {"clip.mp4/inner.mp4", "Not a directory"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    const auto status = files.stat(at(c.name));
    ASSERT_FALSE(status.has_value());
    EXPECT_EQ(problemText(status.error()), at(c.name) + ": " + c.reason);
  }
  EXPECT_EQ(files.stat(at(std::string(256, 'n'))).error().why, "File name too long");
}

TEST_P(FilesTest, ExistsForFilesAndFoldersOnly) {
  world->addFile(at("clip.mp4"), 0);
  world->addFolder(at("sub"));
  EXPECT_TRUE(files.exists(at("clip.mp4")));
  EXPECT_TRUE(files.exists(at("sub")));
  EXPECT_FALSE(files.exists(at("missing.mp4")));
  EXPECT_FALSE(files.exists(at("clip.mp4/inner")));
}

// Catches a folder made only one level deep, a file in the path reported as a vague failure,
// and a second call on an existing folder taken for an error.
TEST_P(FilesTest, MakeFoldersMakesEveryLevelAndNamesAFileInTheWay) {
  ASSERT_EQ(errorOf(files.makeFolders(at("a/b/c/"))), "succeeded");
  EXPECT_EQ(files.stat(at("a/b/c"))->kind, FileKind::Folder);
  EXPECT_EQ(errorOf(files.makeFolders(at("a/b/c"))), "succeeded") << "an existing folder";

  world->addFile(at("file"), 1);
  struct Case {
    const char* folder;
    std::string reason;
  } refused[] = {
      {"file", at("file") + " is a file, not a folder"},
      {"file/x/y/", at("file") + " is a file, not a folder"},
      {"a/b/file/", at("a/b/file") + " is a file, not a folder"},
  };
  world->addFile(at("a/b/file"), 0);
  for (const Case& c : refused) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(errorOf(files.makeFolders(at(c.folder))), c.reason);
  }
}

// Catches a reservation that overwrites or truncates an existing file, and one that reports a
// missing folder as a taken name (the namer would count on for ever).
TEST_P(FilesTest, CreateExclusiveRefusesAnExistingNameAndSaysWhyItCannotCreate) {
  world->addFile(at("taken.mp4"), 7);
  world->addFolder(at("folder.mp4"));
  EXPECT_EQ(files.createExclusive(at("new.mp4")), true);
  EXPECT_EQ(files.stat(at("new.mp4"))->size, 0u);
  EXPECT_EQ(files.createExclusive(at("new.mp4")), false);
  EXPECT_EQ(files.createExclusive(at("taken.mp4")), false);
  EXPECT_EQ(files.stat(at("taken.mp4"))->size, 7u) << "an existing file was touched";
  EXPECT_EQ(files.createExclusive(at("folder.mp4")), false);

  struct Case {
    std::string name;
    const char* reason;
  } refused[] = {
      {"missing/clip.mp4", "No such file or directory"},
      {"taken.mp4/clip.mp4", "Not a directory"},
      {std::string(256, 'n') + ".mp4", "File name too long"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.reason);
    const auto created = files.createExclusive(at(c.name));
    ASSERT_FALSE(created.has_value());
    EXPECT_EQ(problemText(created.error()),
              at(c.name) + ": cannot create the file (" + c.reason + ")");
  }
}

TEST_P(FilesTest, RemoveTakesAFileOrAnEmptyFolderAndSaysWhyNot) {
  world->addFile(at("clip.mp4"), 3);
  world->addFile(at("full/inside.mp4"), 0);
  world->addFolder(at("empty"));
  EXPECT_EQ(errorOf(files.remove(at("clip.mp4"))), "succeeded");
  EXPECT_FALSE(files.exists(at("clip.mp4")));
  EXPECT_EQ(errorOf(files.remove(at("empty"))), "succeeded");
  EXPECT_FALSE(files.exists(at("empty")));
  EXPECT_EQ(errorOf(files.remove(at("clip.mp4"))),
            at("clip.mp4") + ": cannot remove it (No such file or directory)");
  EXPECT_EQ(errorOf(files.remove(at("full"))),
            at("full") + ": cannot remove it (Directory not empty)");
  EXPECT_TRUE(files.exists(at("full/inside.mp4")));
}

// Catches names cut at a blank, a quote, a '$' or a non-ASCII letter, a listing that recurses or
// shows "." and "..", and a folder that cannot be read taken for an empty one.
TEST_P(FilesTest, ListingAndEveryCallKeepOddNamesIntact) {
  for (const std::string& name : kOddNames) {
    SCOPED_TRACE(name);
    EXPECT_EQ(files.createExclusive(at(name)), true);
    EXPECT_EQ(files.stat(at(name))->kind, FileKind::File);
  }
  world->addFile(at("sub folder/deeper.mp4"), 0);
  auto names = files.list(root);
  ASSERT_TRUE(names.has_value()) << problemText(names.error());
  std::sort(names->begin(), names->end());
  std::vector<std::string> expected = kOddNames;
  expected.push_back("sub folder");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(*names, expected);
  EXPECT_EQ(files.list(at("sub folder/")).value(), std::vector<std::string>{"deeper.mp4"});

  for (const std::string& name : kOddNames) {
    SCOPED_TRACE(name);
    EXPECT_EQ(errorOf(files.remove(at(name))), "succeeded");
  }
  EXPECT_EQ(files.list(root).value(), std::vector<std::string>{"sub folder"});

  EXPECT_EQ(errorOf(files.list(at("missing"))),
            at("missing") + ": cannot list it (No such file or directory)");
  EXPECT_EQ(errorOf(files.list(at("sub folder/deeper.mp4"))),
            at("sub folder/deeper.mp4") + ": cannot list it (Not a directory)");
}

INSTANTIATE_TEST_SUITE_P(
    DiskAndFake, FilesTest,
    testing::Values(WorldMaker([] { return std::make_unique<DiskFileWorld>(); }),
                    WorldMaker([] { return std::make_unique<FakeFileWorld>(); })),
    [](const testing::TestParamInfo<WorldMaker>& info) {
      return info.index == 0 ? std::string("Disk") : std::string("Fake");
    });

// The fake's own addition: a failure scripted for one path, as a failing disk would give.
TEST(FakeFilesTest, AScriptedFailureHitsEveryCallOnThatPathOnly) {
  FakeFiles files;
  files.addFolder("/out");
  files.failures["/out/bad.mp4"] = "Input/output error";
  EXPECT_EQ(errorOf(files.stat("/out/bad.mp4")), "/out/bad.mp4: Input/output error");
  EXPECT_EQ(errorOf(files.createExclusive("/out/bad.mp4")),
            "/out/bad.mp4: cannot create the file (Input/output error)");
  EXPECT_EQ(errorOf(files.makeFolders("/out/bad.mp4/x")),
            "/out/bad.mp4: cannot make the folder (Input/output error)");
  EXPECT_EQ(files.createExclusive("/out/good.mp4"), true);
}
