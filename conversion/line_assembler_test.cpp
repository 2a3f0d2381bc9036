/*
 * Drives LineAssembler with chunks and compares the lines each feed hands over, one expected list
 * per chunk, covering control bytes and lines split across chunks.
 */
#include "conversion/line_assembler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// In the carriage-return case, the second text of 19 bytes overwrites the first 19 bytes of the
// 31-byte line, so "time=5.00 bitrate=1" runs into the remaining "100.0kbits/s".
TEST(LineAssembler, BuildsConsoleLinesLikeAConsoleShowsThem) {
  struct Case {
    const char* name;
    std::vector<std::string> chunks;
    std::vector<Lines> handedOver;  // per chunk
  } cases[] = {
      {"a line feed hands the line over and starts an empty one", {"abc\ndef"}, {{"abc", "def"}}},
      {"a carriage return rewinds without shortening",
       {std::string("time=12.00 bitrate=100.0kbits/s\rtime=5.00 bitrate=1\r")},
       {{"time=5.00 bitrate=1100.0kbits/s"}}},
      {"carriage return and line feed end a line once", {"one\r\ntwo\r\n"}, {{"one", "two"}}},
      {"the current line is handed over after each chunk, complete or not",
       {"time=1", "0.00 bitrate=", "1\n"},
       {{"time=1"}, {"time=10.00 bitrate="}, {"time=10.00 bitrate=1"}}},
      {"a backspace overwrites the previous character", {"abd\bc"}, {{"abc"}}},
      {"a backspace never moves before the start", {"\b\b\bxy"}, {{"xy"}}},
      {"a tab writes eight blanks", {"a\tb"}, {{"a        b"}}},
      {"bytes 0 and 7 are written as blanks", {std::string("a\0b\ac", 5)}, {{"a b c"}}},
      {"a chunk ending in a line feed hands over nothing more", {"done\n", "\n"}, {{"done"}, {}}},
      {"writing after a rewind overwrites in place", {"abcdef\rXY"}, {{"XYcdef"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LineAssembler assembler;
    // Each chunk needs its own expected list; this stops a case whose two tables differ in length.
    ASSERT_EQ(c.chunks.size(), c.handedOver.size());
    for (size_t i = 0; i < c.chunks.size(); ++i) {
      EXPECT_EQ(assembler.feed(c.chunks[i]), c.handedOver[i]) << "chunk " << i;
    }
  }
}

// Without reset, "ok" would be appended to the old half line, because feed keeps both the line and
// the cursor.
TEST(LineAssembler, ResetForgetsTheHalfLineOfTheLastChild) {
  LineAssembler assembler;
  assembler.feed("frame=  12 time=00:00:01.00");
  assembler.reset();
  EXPECT_EQ(assembler.feed("ok"), Lines{"ok"});
}

}  // namespace
