/*
 * Tests the skin parser and reader: parseSkin turns text into forms holding named elements with
 * bounds and a look, problemText renders a failure as text, and readSkinFile puts the path in
 * front of open and parse failures. The cases pin down the syntax: "form name width height
 * [key=value]" and "element name kind left top width height [key=value]", with '#' comments, blank
 * lines, CRLF endings, leading spaces and quoted key=value tokens that contain escaped quotes. The
 * last test checks that the staged skin file holds every element name the two windows look up.
 */
#include "shell/skin_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/test_env.h"

namespace {

// One input mixes a comment, a CRLF ending, a blank line, an indented element and a negative left,
// so a single parse covers each of these.
TEST(SkinFile, ReadsFormsElementsAndTheirLook) {
  const auto skin = parseSkin(
      "# the main window\n"
      "form main 820 562 background=#1E2128\r\n"
      "\n"
      "element hint text 8 530 804 24 align=left \"text=Ready to \\\"go\\\"\"\n"
      "element convertpos fill 8 508 263 8 colour=#3b82F6 size=1 glyph=menu visible=0\n"
      "  element Play button -2 0 40 32\n"
      "form cutter 400 300\n"
      "element play button 0 0 1 1\n");
  // The error text is streamed so that a failed parse shows its message.
  ASSERT_TRUE(skin.has_value()) << problemText(skin.error());
  ASSERT_EQ(skin->forms.size(), 2u);
  const SkinForm& main = skin->forms[0];
  EXPECT_EQ(main.name, "main");
  EXPECT_EQ(main.width, 820);
  EXPECT_EQ(main.look.background, Rgb{0x1E2128});
  // Three elements: the "form cutter" line starts a new form, so the later "play" belongs to
  // cutter.
  ASSERT_EQ(main.elements.size(), 3u);
  const SkinElementSpec& hint = main.elements[0];
  EXPECT_EQ(hint.kind, SkinKind::Text);
  EXPECT_EQ(hint.bounds, (Rect{8, 530, 804, 24}));
  SkinLook hintLook;
  // The backslash-escaped quotes inside the quoted token come out as plain quotes, and the outer
  // quote pair is dropped.
  hintLook.text = "Ready to \"go\"";
  hintLook.align = SkinAlign::Left;
  EXPECT_EQ(hint.look, hintLook);
  SkinLook fillLook;
  // Hex digits are read in either case: "#3b82F6" gives 0x3B82F6.
  fillLook.colour = 0x3B82F6;
  fillLook.size = 1;
  fillLook.glyph = SkinGlyph::Menu;
  fillLook.visible = false;
  EXPECT_EQ(main.elements[1].look, fillLook);
  EXPECT_EQ(main.elements[2].look, SkinLook{}) << "no look: the host's colours, size 13, shown";
  EXPECT_EQ(hint.line, 4);
  // A negative left is accepted, while a negative or zero width is refused in the error cases
  // below.
  EXPECT_EQ(main.elements[2].bounds.left, -2);
  EXPECT_NE(main.find("Play"), nullptr);
  // "Play" is found in main but "play" only in cutter, so lookups are per form and match case
  // exactly; form names do too, as "Cutter" finds nothing.
  EXPECT_EQ(main.find("play"), nullptr) << "names compare exactly";
  EXPECT_NE(skin->form("cutter")->find("play"), nullptr);
  EXPECT_EQ(skin->form("Cutter"), nullptr);
}

// Each broken statement is named by its line and what is wrong with it.
TEST(SkinFile, ABrokenLineIsNamedWithWhatIsWrong) {
  // Each case pairs an input with the start of its expected message; a width of "-1" is reported
  // as "not a number" even though it parses, because only positive sizes are accepted.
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
      // A look value the host would have to guess at is refused where it is written.
      {"form f 10 10\nelement a text 0 0 1 1 size=abc\n",
       "line 2: the size \"abc\" is not a number from 1 to 200"},
      {"form f 10 10\nelement a text 0 0 1 1 size=0\n", "line 2: the size \"0\" is not"},
      {"form f 10 10\nelement a text 0 0 1 1 size=12px\n", "line 2: the size \"12px\" is not"},
      {"form f 10 10\nelement a text 0 0 1 1 size=99999999999\n", "line 2: the size"},
      {"form f 10 10\n\nelement a text 0 0 1 1 colour=red\n",
       "line 3: the colour \"red\" is not a colour #RRGGBB"},
      {"form f 10 10 background=#12345\n", "line 1: the background \"#12345\" is not"},
      {"form f 10 10\nelement a button 0 0 1 1 border=#12345G\n", "line 2: the border"},
      {"form f 10 10\nelement a text 0 0 1 1 align=middle\n",
       "line 2: the align \"middle\" is not left, center or right"},
      {"form f 10 10\nelement a button 0 0 1 1 glyph=star\n",
       "line 2: the glyph \"star\" is not minimise, close or menu"},
      {"form f 10 10\nelement a button 0 0 1 1 visible=no\n",
       "line 2: visible \"no\" is not 0 or 1"},
      {"form f 10 10\nelement a button 0 0 1 1 font=serif\n", "line 2: \"font\" is not a look key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto skin = parseSkin(c.text);
    ASSERT_FALSE(skin.has_value());
    EXPECT_EQ(problemText(skin.error()).rfind(c.error, 0), 0u) << problemText(skin.error());
  }
}

TEST(SkinFile, AFileThatCannotBeReadOrParsedIsNamed) {
  TempFolder folder;
  // Nothing is ever written to skn.skn, so opening it fails.
  const auto missing = readSkinFile(folder.file("skn.skn"));
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(problemText(missing.error()), folder.file("skn.skn") + ": cannot open the skin file");
  // The temporary ofstream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read.
  std::ofstream(folder.file("broken.skn")) << "form f 10 10\nelement a knob 0 0 1 1\n";
  const auto broken = readSkinFile(folder.file("broken.skn"));
  ASSERT_FALSE(broken.has_value());
  // The parser's own "line N:" message follows the path unchanged.
  EXPECT_EQ(problemText(broken.error()),
            folder.file("broken.skn") + ": line 2: \"knob\" is not an element kind");
}

// The shipped skin holds every element the window names, in the form of its window.
TEST(SkinFile, TheShippedSkinHoldsEveryElementTheProgramNames) {
  // Reads the skin from the staged program folder, so the check covers the file as it sits beside
  // the program rather than test text.
  const auto skin = readSkinFile(stagedProgramFolder() + kSkinFileName);
  ASSERT_TRUE(skin.has_value()) << problemText(skin.error());
  const SkinForm* main = skin->form("ridorivurudevuvoz");
  const SkinForm* cutter = skin->form("cutter");
  ASSERT_NE(main, nullptr);
  ASSERT_NE(cutter, nullptr);
  // 820 by 562, the same main size that the first test parses.
  EXPECT_EQ(main->width, 820);
  EXPECT_EQ(main->height, 562);
  for (const char* name :
       {"profilestext",  "play_time",     "hint",      "play_bar",      "di",        "alltime",
        "playpos",       "convertpos",    "mainclose", "profiles",      "openfiles", "openfolder",
        "converter",     "remove",        "clear",     "stopconverter", "browse",    "open",
        "help",          "file",          "register",  "settings",      "purchase",  "video_size",
        "video_quality", "audio_quality", "channels"}) {
    // Each missing name is reported by name, so one run lists every element that is absent.
    EXPECT_NE(main->find(name), nullptr) << name;
  }
  for (const char* name :
       {"cut_begin_time", "cut_end_time", "cut_play_time", "cut_play_bar", "cutplaypos", "cutclose",
        "play", "stop", "pause", "begin", "end", "hou", "qian"}) {
    // The cutter form must also hold "hou" and "qian", the trim window's 30-second jump buttons.
    EXPECT_NE(cutter->find(name), nullptr) << name;
  }
}

}  // namespace
