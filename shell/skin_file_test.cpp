#include "shell/skin_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/test_env.h"

namespace {

TEST(SkinFile, ReadsFormsElementsAndTheirLook) {
  const auto skin = parseSkin(
      "# the main window\n"
      "form main 820 562 background=#1E2128\r\n"
      "\n"
      "element hint text 8 530 804 24 align=left \"text=Ready to \\\"go\\\"\"\n"
      "element convertpos fill 8 508 263 8 colour=#3B82F6\n"
      "  element Play button -2 0 40 32\n"
      "form cutter 400 300\n"
      "element play button 0 0 1 1\n");
  ASSERT_TRUE(skin.has_value()) << skin.error();
  ASSERT_EQ(skin->forms.size(), 2u);
  const SkinForm& main = skin->forms[0];
  EXPECT_EQ(main.name, "main");
  EXPECT_EQ(main.width, 820);
  EXPECT_EQ(main.look.at("background"), "#1E2128");
  ASSERT_EQ(main.elements.size(), 3u);
  const SkinElementSpec& hint = main.elements[0];
  EXPECT_EQ(hint.kind, SkinKind::Text);
  EXPECT_EQ(hint.bounds, (Rect{8, 530, 804, 24}));
  EXPECT_EQ(hint.attribute("text"), "Ready to \"go\"");
  EXPECT_EQ(hint.attribute("align"), "left");
  EXPECT_EQ(hint.attribute("missing", "fallback"), "fallback");
  EXPECT_EQ(hint.line, 4);
  EXPECT_EQ(main.elements[2].bounds.left, -2);
  EXPECT_NE(main.find("Play"), nullptr);
  EXPECT_EQ(main.find("play"), nullptr) << "names compare exactly";
  EXPECT_NE(skin->form("cutter")->find("play"), nullptr);
  EXPECT_EQ(skin->form("Cutter"), nullptr);
}

// Each broken statement is named by its line and what is wrong with it.
TEST(SkinFile, ABrokenLineIsNamedWithWhatIsWrong) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"element a button 0 0 1 1\n", "line 1: an element comes before any form"},
      {"form f 10 10\nelement a knob 0 0 1 1\n", "line 2: \"knob\" is not an element kind"},
      {"form f 10 10\nelement a button 0 0 1\n", "line 2: an element needs a name"},
      {"form f 10 10\nelement a button x 0 1 1\n", "line 2: the left \"x\" is not a number"},
      {"form f 10 10\nelement a button 0 0 -1 1\n", "line 2: the width \"-1\" is not a number"},
      {"form f 10 10\nelement a button 0 0 1 1 colour\n", "line 2: \"colour\" is not key=value"},
      {"form f 10 10\nelement a text 0 0 1 1 \"text=open\n", "line 2: a quote is not closed"},
      {"form f 10 10\nelement a button 0 0 1 1\nelement a text 0 0 1 1\n",
       "line 3: the element \"a\" is given twice in the form f"},
      {"form f 0 10\n", "line 1: the width \"0\" is not a number"},
      {"form f 10\n", "line 1: a form needs a name, a width and a height"},
      {"form f 10 10\nform f 10 10\n", "line 2: the form \"f\" is given twice"},
      {"form f 10 10\nwindow w\n", "line 2: \"window\" is neither form nor element"},
      {"form f 10 10\nelement a button 0 0 99999999999 1\n", "line 2: the width"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto skin = parseSkin(c.text);
    ASSERT_FALSE(skin.has_value());
    EXPECT_EQ(skin.error().rfind(c.error, 0), 0u) << skin.error();
  }
}

TEST(SkinFile, AFileThatCannotBeReadOrParsedIsNamed) {
  TempFolder folder;
  const auto missing = readSkinFile(folder.file("skn.skn"));
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error(), folder.file("skn.skn") + ": cannot open the skin file");
  std::ofstream(folder.file("broken.skn")) << "form f 10 10\nelement a knob 0 0 1 1\n";
  const auto broken = readSkinFile(folder.file("broken.skn"));
  ASSERT_FALSE(broken.has_value());
  EXPECT_EQ(broken.error(),
            folder.file("broken.skn") + ": line 2: \"knob\" is not an element kind");
}

// The shipped skin holds every element the window names, in the form of its window.
TEST(SkinFile, TheShippedSkinHoldsEveryElementTheProgramNames) {
  const auto skin = readSkinFile(stagedProgramFolder() + kSkinFileName);
  ASSERT_TRUE(skin.has_value()) << skin.error();
  const SkinForm* main = skin->form("ridorivurudevuvoz");
  const SkinForm* cutter = skin->form("cutter");
  ASSERT_NE(main, nullptr);
  ASSERT_NE(cutter, nullptr);
  EXPECT_EQ(main->width, 820);
  EXPECT_EQ(main->height, 562);
  for (const char* name :
       {"profilestext",  "play_time",     "hint",      "play_bar",      "di",        "alltime",
        "playpos",       "convertpos",    "mainclose", "profiles",      "openfiles", "openfolder",
        "converter",     "remove",        "clear",     "stopconverter", "browse",    "open",
        "help",          "file",          "register",  "settings",      "purchase",  "video_size",
        "video_quality", "audio_quality", "channels"}) {
    EXPECT_NE(main->find(name), nullptr) << name;
  }
  for (const char* name :
       {"cut_begin_time", "cut_end_time", "cut_play_time", "cut_play_bar", "cutplaypos", "cutclose",
        "play", "stop", "pause", "begin", "end", "hou", "qian"}) {
    EXPECT_NE(cutter->find(name), nullptr) << name;
  }
}

}  // namespace
