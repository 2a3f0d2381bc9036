/*
 * Exercises LanguageTable against real files in a temporary folder. The fixture presets the skin
 * element "hint" to "before", so an untouched hint is recognisable, and builds each table with a
 * lambda that reads the converting flag at call time. Cases check the returned text, the hint, and
 * how often the hint changed.
 */
#include "shell/language_table.h"

#include <gtest/gtest.h>

#include "tests/support/ui_recorder.h"

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/fake_seams.h"
#include "tests/support/test_env.h"

namespace {

/// Lines "line 1 text" .. "line <count> text".
std::vector<std::string> numberedLines(int count) {
  std::vector<std::string> lines;
  // Line n holds text n, so lines[n - 1] is what text(n) should give.
  for (int n = 1; n <= count; ++n) lines.push_back("line " + std::to_string(n) + " text");
  return lines;
}

void writeLines(const std::string& path, const std::vector<std::string>& lines,
                const char* ending = "\n") {
  // Binary mode writes the given ending unchanged, so Windows endings reach the file as they are.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) file << line << ending;
}

class LanguageTableTest : public testing::Test {
 protected:
  LanguageTableTest() {
    addWith(ui, "hint", [&](UiElement& e) { e.text = "before"; });
  }

  LanguageTable table() {
    // The lambda reads the member on each call, so a case sets converting before building its
    // table.
    return LanguageTable(paths, ui, prompter, [this] { return converting; });
  }
  void writeFile(int lineCount) {
    writeLines(folder.file(kLanguageFileName), numberedLines(lineCount));
  }
  const UiElement& hint() const { return *ui.find("hint"); }

  TempFolder folder;
  ProgramPaths paths = programPathsFor(folder.path().string(), "my converter.exe");
  UiModel ui;
  FakePrompter prompter;
  bool converting = false;
};

TEST_F(LanguageTableTest, LooksUpLinesAndUpdatesTheHintUpTo25) {
  // 37 lines reach past the hint range (1 to 25) and past text 26.
  writeFile(37);
  const auto lines = numberedLines(37);
  struct Case {
    const char* name;
    int number;
    bool converting;
    std::string result;
    std::string hint;  ///< expected hint text; "before" when untouched
  } cases[] = {
      {"hint text", 3, false, lines[2], lines[2]},
      {"first line", 1, false, lines[0], lines[0]},
      {"last hint", 24, false, lines[23], lines[23]},
      {"greeting adds the base name", 25, false, lines[24], lines[24] + " my converter."},
      {"refusal leaves the hint", 26, false, lines[25], "before"},
      {"caption leaves the hint", 37, false, lines[36], "before"},
      {"beyond the file above 25", 40, false, "", "before"},
      {"converting: hint refused", 3, true, "", "before"},
      {"converting: greeting refused", 25, true, "", "before"},
      {"converting: text 26 still found", 26, true, lines[25], "before"},
      {"converting: caption empty", 37, true, "", "before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset before the recorder starts, so the reset itself is not counted as a change.
    ui.update("hint", [](UiElement& element) { element.text = "before"; });
    UiRecorder recorder(ui);
    converting = c.converting;
    LanguageTable texts = table();
    EXPECT_EQ(texts.text(c.number), c.result);
    EXPECT_EQ(hint().text, c.hint);
    // Exactly one hint change when the hint is expected to differ, none when it stays "before".
    EXPECT_EQ(recorder.changes("hint"), c.hint == "before" ? 0 : 1);
  }
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(LanguageTableTest, ShortFileShowsItsLastLineInTheHint) {
  writeFile(24);
  const auto lines = numberedLines(24);
  LanguageTable texts = table();

  // Text 25 is missing: the greeting is built from the last line read.
  EXPECT_EQ(texts.text(25), "");
  EXPECT_EQ(hint().text, lines[23] + " my converter.");

  writeFile(10);
  EXPECT_EQ(texts.text(20), "");
  EXPECT_EQ(hint().text, numberedLines(10)[9]);
}

TEST_F(LanguageTableTest, ReadsTheFileAfreshOnEveryLookup) {
  writeFile(30);
  LanguageTable texts = table();
  EXPECT_EQ(texts.text(5), numberedLines(30)[4]);

  writeLines(folder.file(kLanguageFileName), {"a", "b", "c", "d", "replaced"});
  // The same table sees the new content without being rebuilt.
  EXPECT_EQ(texts.text(5), "replaced");
}

TEST_F(LanguageTableTest, WindowsLineEndingsAreNotPartOfTheText) {
  writeLines(folder.file(kLanguageFileName), {"first", "", "third"}, "\r\n");
  LanguageTable texts = table();
  EXPECT_EQ(texts.text(1), "first");
  // The empty middle line stays empty once its carriage return is stripped.
  EXPECT_EQ(texts.text(2), "");
  EXPECT_EQ(texts.text(3), "third");
  EXPECT_EQ(hint().text, "third");
}

TEST_F(LanguageTableTest, LastLineWithoutLineBreakCounts) {
  std::ofstream(folder.file(kLanguageFileName), std::ios::binary) << "one\ntwo";
  LanguageTable texts = table();
  EXPECT_EQ(texts.text(2), "two");
  // The final line without a line break still counts, so text 25 beyond the end builds the
  // greeting from "two".
  EXPECT_EQ(texts.text(25), "");
  EXPECT_EQ(hint().text, "two my converter.");
}

TEST_F(LanguageTableTest, SkinWithoutHintElementStillAnswers) {
  writeFile(30);
  UiModel noHint;
  LanguageTable texts(paths, noHint, prompter, [] { return false; });
  EXPECT_EQ(texts.text(3), numberedLines(30)[2]);
  EXPECT_EQ(texts.text(25), numberedLines(30)[24]);
  // The texts still come back, and no hint element is added to the skin.
  EXPECT_FALSE(noHint.has("hint"));
}

TEST_F(LanguageTableTest, MissingFileIsReportedOnceNamingIt) {
  UiRecorder recorder(ui);
  LanguageTable texts = table();
  // Five failed lookups, hint numbers and others alike, raise one error box.
  for (int number : {3, 25, 26, 13, 37}) {
    SCOPED_TRACE(number);
    EXPECT_EQ(texts.text(number), "");
  }
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].kind, "error");
  EXPECT_NE(prompter.shown[0].text.find(texts.filePath()), std::string::npos);
  EXPECT_EQ(hint().text, "before");
  EXPECT_EQ(recorder.changes("hint"), 0);

  // Once the file is back, lookups work; losing it again is reported again, once.
  writeFile(30);
  EXPECT_EQ(texts.text(3), numberedLines(30)[2]);
  // A successful read clears the reported flag, so losing the file again raises a second box, and
  // only one.
  std::filesystem::remove(texts.filePath());
  EXPECT_EQ(texts.text(3), "");
  EXPECT_EQ(texts.text(4), "");
  EXPECT_EQ(prompter.shown.size(), 2u);
}

TEST(ShippedLanguageFile, HasEveryTextInUse) {
  UiModel ui;
  FakePrompter prompter;
  LanguageTable texts(programPathsFor(stagedProgramFolder(), "videoconverter"), ui, prompter,
                      [] { return false; });

  std::ifstream file(texts.filePath());
  int lineCount = 0;
  for (std::string line; std::getline(file, line);) ++lineCount;
  // The shipped file must hold at least the 37 lines these checks read.
  EXPECT_GE(lineCount, 37);

  for (int number = 1; number <= 37; ++number) {
    if (number == 28 || (number >= 32 && number <= 36)) continue;
    SCOPED_TRACE(number);
    EXPECT_FALSE(texts.text(number).empty());
  }
  EXPECT_TRUE(prompter.shown.empty());
}

}  // namespace
