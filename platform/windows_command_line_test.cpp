#include "platform/windows_command_line.h"

#include <gtest/gtest.h>

namespace {

// Catches arguments that a Windows program's runtime would split, join or change: blanks and
// quotes, and above all the backslashes, which are plain except before a quote.
TEST(WindowsCommandLineTest, EachArgumentIsWrittenSoTheRuntimeReadsItBack) {
  struct Case {
    const char* name;
    std::string argument;
    std::string written;
  };
  const Case cases[] = {
      {"plain word", "plain", "plain"},
      {"leading dash", "-i", "-i"},
      {"dollar and percent stay", "$HOME 100%", "\"$HOME 100%\""},
      {"empty", "", "\"\""},
      {"blank", "with blank.mp4", "\"with blank.mp4\""},
      {"tab", "tab\there", "\"tab\there\""},
      {"line break", "new\nline", "\"new\nline\""},
      {"double quotes", "say \"hi\"", "\"say \\\"hi\\\"\""},
      {"lone quote", "\"", "\"\\\"\""},
      {"backslashes without blank", "C:\\dir\\file", "C:\\dir\\file"},
      {"trailing backslash without blank", "C:\\dir\\", "C:\\dir\\"},
      {"backslashes with blank", "C:\\my dir\\file", "\"C:\\my dir\\file\""},
      {"trailing backslashes doubled before the closing quote", "C:\\my dir\\\\",
       "\"C:\\my dir\\\\\\\\\""},
      {"backslashes before a quote doubled and the quote escaped", "a\\\\\"b",
       "\"a\\\\\\\\\\\"b\""},
      {"non-ASCII without blank", "\u00fcn\u00efc\u00f6de", "\u00fcn\u00efc\u00f6de"},
      {"non-ASCII with blank", "\u65e5\u672c \u00fc", "\"\u65e5\u672c \u00fc\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(windowsArgument(c.argument), c.written);
  }
}

// Catches a program name quoted by the argument rules, which the runtime does not apply to it:
// its backslashes are never escapes.
TEST(WindowsCommandLineTest, TheProgramIsQuotedOnlyWhenItHoldsABlank) {
  struct Case {
    const char* name;
    std::vector<std::string> argv;
    std::string line;
  };
  const Case cases[] = {
      {"program alone", {"C:\\bin\\ffmpeg.exe"}, "C:\\bin\\ffmpeg.exe"},
      {"program with blank and trailing backslash kept",
       {"C:\\Program Files\\x\\", "a"},
       "\"C:\\Program Files\\x\\\" a"},
      {"arguments by the argument rules",
       {"ffmpeg", "-i", "my clip.mp4", "", "-y"},
       "ffmpeg -i \"my clip.mp4\" \"\" -y"},
      {"empty program", {""}, "\"\""},
      {"no argv", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(windowsCommandLine(c.argv), c.line);
  }
}

}  // namespace
