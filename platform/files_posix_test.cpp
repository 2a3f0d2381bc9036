// What the file-system seam meets only on POSIX systems: pipes among the files, permission bits
// that refuse reading, making and removing, and names Windows would refuse. As in
// files_test.cpp, the disk and the in-memory fake go through one table of cases.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/file_worlds.h"

namespace {

/// A file world that can also hold a pipe and take permissions away.
class PosixWorld {
 public:
  virtual ~PosixWorld() = default;
  virtual FileWorld& world() = 0;
  virtual void addPipe(const std::string& path) = 0;
  virtual void makeUnreadable(const std::string& path) = 0;
  virtual void makeReadOnly(const std::string& folder) = 0;
  /// Whether permissions hold for this program (not for the superuser on a disk).
  virtual bool permissionsHold() const = 0;
};

class PosixDisk : public PosixWorld {
 public:
  FileWorld& world() override { return disk_; }
  void addPipe(const std::string& path) override { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }
  void makeUnreadable(const std::string& path) override { chmod(path.c_str(), 0200); }
  void makeReadOnly(const std::string& folder) override { chmod(folder.c_str(), 0555); }
  bool permissionsHold() const override { return geteuid() != 0; }

 private:
  DiskFileWorld disk_;
};

class PosixFake : public PosixWorld {
 public:
  FileWorld& world() override { return fake_; }
  void addPipe(const std::string& path) override { fake_.fake.addOther(path); }
  void makeUnreadable(const std::string& path) override { fake_.fake.makeUnreadable(path); }
  void makeReadOnly(const std::string& folder) override { fake_.fake.makeReadOnly(folder); }
  bool permissionsHold() const override { return true; }

 private:
  FakeFileWorld fake_;
};

using WorldMaker = std::function<std::unique_ptr<PosixWorld>()>;

class PosixFilesTest : public testing::TestWithParam<WorldMaker> {
 protected:
  PosixFilesTest()
      : posix(GetParam()()), world(posix->world()), files(world.files()), root(world.root()) {}
  std::string at(const std::string& name) const { return root + name; }

  std::unique_ptr<PosixWorld> posix;
  FileWorld& world;
  Files& files;
  std::string root;
};

}  // namespace

// Catches a stat that mistakes a pipe for a file (the encoder would wait on it for ever) and an
// unreadable file reported as readable.
TEST_P(PosixFilesTest, StatTellsAPipeAndAnUnreadableFile) {
  posix->addPipe(at("pipe"));
  world.addFile(at("clip.mp4"), 5);
  EXPECT_EQ(files.stat(at("pipe"))->kind, FileKind::Other);
  EXPECT_TRUE(files.stat(at("clip.mp4"))->readable);

  if (!posix->permissionsHold()) return;
  posix->makeUnreadable(at("clip.mp4"));
  EXPECT_FALSE(files.stat(at("clip.mp4"))->readable);
}

// Catches a folder that permits nothing reported as a vague failure, or as a name taken.
TEST_P(PosixFilesTest, AReadOnlyFolderRefusesMakingCreatingAndRemoving) {
  if (!posix->permissionsHold()) GTEST_SKIP() << "permissions do not bind the superuser";
  world.addFolder(at("locked"));
  posix->makeReadOnly(at("locked"));
  EXPECT_EQ(errorOf(files.makeFolders(at("locked/new/deeper"))),
            at("locked/new") + ": cannot make the folder (Permission denied)");
  EXPECT_EQ(errorOf(files.createExclusive(at("locked/clip.mp4"))),
            at("locked/clip.mp4") + ": cannot create the file (Permission denied)");

  world.addFile(at("full/inside.mp4"), 0);
  posix->makeReadOnly(at("full"));
  EXPECT_EQ(errorOf(files.remove(at("full/inside.mp4"))),
            at("full/inside.mp4") + ": cannot remove it (Permission denied)");
}

// Catches a name cut at a double quote, which POSIX names may hold and Windows names may not.
TEST_P(PosixFilesTest, ANameWithDoubleQuotesStaysIntact) {
  const std::string name = "it's \"quoted\".avi";
  EXPECT_EQ(files.createExclusive(at(name)), true);
  EXPECT_EQ(files.stat(at(name))->kind, FileKind::File);
  EXPECT_EQ(files.list(root).value(), std::vector<std::string>{name});
  EXPECT_EQ(errorOf(files.remove(at(name))), "succeeded");
}

INSTANTIATE_TEST_SUITE_P(DiskAndFake, PosixFilesTest,
                         testing::Values(WorldMaker([] { return std::make_unique<PosixDisk>(); }),
                                         WorldMaker([] { return std::make_unique<PosixFake>(); })),
                         [](const testing::TestParamInfo<WorldMaker>& info) {
                           return info.index == 0 ? std::string("Disk") : std::string("Fake");
                         });
