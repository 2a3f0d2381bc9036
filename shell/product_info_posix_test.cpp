// The shipped product info file against the staged program folder, whose editions are links to
// the window program on POSIX systems.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/product_info.h"
#include "tests/support/fake_seams.h"
#include "tests/support/test_env.h"

namespace {

TEST(ShippedProductInfo, HasARecordForEachProgramName) {
  // The programs and every edition link to the window program in the program folder.
  std::vector<std::string> programs{"videoconverter", "vconv"};
  for (const auto& entry : std::filesystem::directory_iterator(stagedProgramFolder())) {
    if (entry.is_symlink() && std::filesystem::read_symlink(entry.path()) == "videoconverter") {
      programs.push_back(entry.path().filename().string());
    }
  }
  EXPECT_GE(programs.size(), 5u) << "the iPod, MP3 and AVI editions are shipped";
  for (const std::string& program : programs) {
    SCOPED_TRACE(program);
    FakeTextLookup texts;
    FakePrompter prompter;
    const ProductInfo info =
        readProductInfo(programPathsFor(stagedProgramFolder(), program), texts, prompter);
    EXPECT_FALSE(info.firstLink.empty());
    EXPECT_FALSE(info.supportLink.empty());
    EXPECT_TRUE(prompter.shown.empty());
  }
}

}  // namespace
