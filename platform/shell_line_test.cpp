/*
 * Table tests that check posixShellLine and cmdShellLine, pairing each argv with the exact line
 * expected.
 */
#include "platform/shell_line.h"

#include <gtest/gtest.h>

namespace {

// Catches an argument a POSIX shell would split, expand or glob.
TEST(ShellLineTest, PosixShellLinesQuoteEverythingAShellActsOn) {
  struct Case {
    const char* name;
    std::vector<std::string> argv;
    std::string line;
  };
  // Each character of the third argument in the first case is in the bare set, % included; "it's"
  // becomes 'it'\''s': the quote closes, an escaped quote follows, and a new quote opens.
  const Case cases[] = {
      {"plain words stay bare",
       {"/usr/bin/ffmpeg", "-i", "a_b-c+d=e/f.g,h:i@j%k"},
       "/usr/bin/ffmpeg -i a_b-c+d=e/f.g,h:i@j%k"},
      {"blank", {"p", "with blank.mp4"}, "p 'with blank.mp4'"},
      {"empty", {"p", ""}, "p ''"},
      {"single quote", {"p", "it's"}, "p 'it'\\''s'"},
      {"expansions and globs", {"p", "$HOME `date` *?"}, "p '$HOME `date` *?'"},
      {"double quote and backslash", {"p", "a\"b\\c"}, "p 'a\"b\\c'"},
      {"non-ASCII", {"p", "\u00fcn\u00efc\u00f6de"}, "p '\u00fcn\u00efc\u00f6de'"},
  };
  for (const Case& c : cases) {
    // Names the failing case in the report, since all cases share one test.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(posixShellLine(c.argv), c.line);
  }
}

// Catches an argument cmd.exe would act on (run a second command, redirect, expand a variable)
// or that reaches the program other than as written.
TEST(ShellLineTest, CmdLinesEscapeEveryCharacterCmdActsOn) {
  struct Case {
    const char* name;
    std::vector<std::string> argv;
    std::string line;
  };
  // The expected lines show the runtime's quoting with a caret before each of cmd.exe's
  // characters: "with blank.mp4" becomes ^"with blank.mp4^"; in the program name C:\50%\x.exe each
  // % steps out of the quotes as "^%", giving "C:\50"^%"\x.exe"; $ gets no caret; an empty argv
  // hits the early return and gives an empty line.
  const Case cases[] = {
      {"program in quotes, plain arguments bare",
       {"C:\\Program Files\\vc\\register.dat", "-i", "clip.mp4"},
       "\"C:\\Program Files\\vc\\register.dat\" -i clip.mp4"},
      {"blank: the argument's quotes escaped",
       {"p", "with blank.mp4"},
       "\"p\" ^\"with blank.mp4^\""},
      {"empty", {"p", ""}, "\"p\" ^\"^\""},
      {"command separators and redirections", {"p", "a&b|c<d>e"}, "\"p\" a^&b^|c^<d^>e"},
      {"brackets and carets", {"p", "(x)^y"}, "\"p\" ^(x^)^^y"},
      {"variables", {"p", "%PATH% !HOME!"}, "\"p\" ^\"^%PATH^% ^!HOME^!^\""},
      {"quotes inside", {"p", "say \"hi\""}, "\"p\" ^\"say \\^\"hi\\^\"^\""},
      {"backslash before the closing quote", {"p", "C:\\my dir\\"}, "\"p\" ^\"C:\\my dir\\\\^\""},
      {"percent in the program's folder", {"C:\\50%\\x.exe", "y"}, "\"C:\\50\"^%\"\\x.exe\" y"},
      {"non-ASCII and dollar stay",
       {"p", "\u00fcn\u00efc\u00f6de$"},
       "\"p\" \u00fcn\u00efc\u00f6de$"},
      {"no argv", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Compares against the whole line, so one stray or missing caret fails the case.
    EXPECT_EQ(cmdShellLine(c.argv), c.line);
  }
}

}  // namespace
