/*
 * Checks that the compiled-in skin text equals the staged skin file and parses with its forms. It
 * then gives chooseSkin a missing file, faulty files and a file without a required form, each time
 * expecting the designed skin and a refusal that begins with the path. A file holding the required
 * forms plus one more is used as read.
 */
#include "shell/designed_skin.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/test_env.h"

namespace {

TEST(DesignedSkin, IsTheShippedSkinFile) {
  std::ifstream file(stagedProgramFolder() + kSkinFileName, std::ios::binary);
  const std::string shipped{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(shipped.empty());
  EXPECT_EQ(designedSkinText(), shipped);
  ASSERT_TRUE(parseSkin(designedSkinText()).has_value());
  EXPECT_NE(designedSkin().form("ridorivurudevuvoz"), nullptr);
  EXPECT_NE(designedSkin().form("cutter"), nullptr);
}

// Catches a damaged skin file leaving the window without its skin: every fault of the file
// gives the designed skin and says what was wrong.
TEST(DesignedSkin, StandsInForAFileThatCannotBeUsed) {
  TempFolder folder;
  struct Case {
    const char* name;
    const char* text;  ///< null: no file
    const char* error;
  } cases[] = {
      {"missing", nullptr, ": cannot open the skin file"},
      {"bad look", "form main 10 10\nform trim 10 10\nelement a text 0 0 1 1 size=abc\n",
       ": line 3: the size \"abc\" is not a number"},
      {"truncated", "form main 10 10\nelement a button 0 0 1", ": line 2: an element needs"},
      {"no trim form", "form main 10 10\n", ": the form \"trim\" is missing"},
      {"garbage",
       "\x7f"
       "ELF\x01\x02\n\xff\xfe",
       ": line 1:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.file(std::string(c.name) + ".skn");
    // A null text writes nothing, so chooseSkin meets a path that does not exist.
    if (c.text != nullptr) std::ofstream(path, std::ios::binary) << c.text;
    const ChosenSkin chosen = chooseSkin(path, {"main", "trim"});
    ASSERT_TRUE(chosen.refusal.has_value());
    const std::string refusal = problemText(*chosen.refusal);
    // rfind from position 0 returning 0 is a prefix test: the refusal must begin with the path
    // followed by the case's message.
    EXPECT_EQ(refusal.rfind(path + c.error, 0), 0u) << refusal;
    // Matching the designed skin's form count shows that the fallback, not the faulty file, was
    // returned.
    EXPECT_EQ(chosen.skin.forms.size(), designedSkin().forms.size());
    EXPECT_NE(chosen.skin.form("ridorivurudevuvoz"), nullptr);
  }

  const std::string good = folder.file("good.skn");
  // The extra form is not among the required ones and does not cause a refusal, so all three forms
  // are kept.
  std::ofstream(good) << "form main 10 10\nform trim 20 20\nform extra 5 5\n";
  const ChosenSkin chosen = chooseSkin(good, {"main", "trim"});
  EXPECT_FALSE(chosen.refusal.has_value());
  EXPECT_EQ(chosen.skin.forms.size(), 3u);
  EXPECT_EQ(chosen.skin.form("trim")->width, 20);
}

}  // namespace
