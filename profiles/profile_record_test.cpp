/*
 * Tests readProfileRecord against files written into a temporary folder. A table of cases checks
 * which three lines a record number picks out and how line ends, empty lines and short files come
 * back. Two further tests check that each call reads the file again and that a missing folder is
 * reported with the path and the system's reason.
 */
#include "profiles/profile_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/test_env.h"

namespace {

/// A file of `count` numbered lines "line 1", "line 2", ... each ended by `ending`.
std::string numberedLines(int count, const std::string& ending = "\n") {
  std::string text;
  for (int line = 1; line <= count; ++line) text += "line " + std::to_string(line) + ending;
  return text;
}

void writeFile(const std::string& path, const std::string& content) {
  // Binary mode writes "\r\n" and a missing final line end exactly as given; the temporary stream
  // is closed at the end of the statement, so the content is on disk before the read.
  std::ofstream(path, std::ios::binary) << content;
}

using Line = std::optional<std::string>;

// An expected std::nullopt means the file ends before that line; an empty string means the line
// exists but holds nothing.
struct RecordCase {
  const char* name;
  std::string content;
  int number;
  Line sizeList;
  Line videoRates;
  Line encoderArgs;
};

TEST(ReadProfileRecord, DeliversTheThreeDataLinesOfTheRecord) {
  const RecordCase cases[] = {
      {"first record skips only its title", numberedLines(524), 1, "line 2", "line 3", "line 4"},
      {"last record reaches line 524", numberedLines(524), 131, "line 522", "line 523", "line 524"},
      {"a middle record is not shifted by one", numberedLines(524), 27, "line 106", "line 107",
       "line 108"},
      {"a filler number owns its four lines", numberedLines(524), 26, "line 102", "line 103",
       "line 104"},
      {"CRLF line ends are dropped", numberedLines(8, "\r\n"), 2, "line 6", "line 7", "line 8"},
      {"last line without a line end", "t\nsizes\nrates\n -f avi", 1, "sizes", "rates", " -f avi"},
      {"empty lines are present, not missing", "t\n\n*\n\n", 1, "", "*", ""},
      {"leading blanks of the argument line are kept", "t\n320x240\n1 2\n  -c:v mpeg4 -f mp4\n", 1,
       "320x240", "1 2", "  -c:v mpeg4 -f mp4"},
      {"file ends inside the record", numberedLines(6), 2, "line 6", std::nullopt, std::nullopt},
      {"file ends after the title", numberedLines(4), 2, std::nullopt, std::nullopt, std::nullopt},
      {"empty file", "", 1, std::nullopt, std::nullopt, std::nullopt},
      {"number 0 owns no lines", numberedLines(8), 0, std::nullopt, std::nullopt, std::nullopt},
      {"negative number owns no lines", numberedLines(8), -3, std::nullopt, std::nullopt,
       std::nullopt},
  };
  TempFolder folder;
  const std::string path = folder.file("profiles.pop");
  // Every case overwrites the same path, so no case sees the content of the one before.
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(path, c.content);
    const ProfileRecordResult result = readProfileRecord(path, c.number);
    // The streamed problem text is built only when the assertion fails, so the error is never
    // touched on success.
    ASSERT_TRUE(result.has_value()) << problemText(result.error());
    EXPECT_EQ(result->sizeList, c.sizeList);
    EXPECT_EQ(result->videoRates, c.videoRates);
    EXPECT_EQ(result->encoderArgs, c.encoderArgs);
  }
}

TEST(ReadProfileRecord, ReadsTheFileAfreshOnEveryCall) {
  TempFolder folder;
  const std::string path = folder.file("profiles.pop");
  writeFile(path, "t\nold sizes\nold rates\nold args\n");
  // The first read proves the old content was seen, so the second read can only pass by opening
  // the file again.
  ASSERT_EQ(readProfileRecord(path, 1)->encoderArgs, "old args");
  writeFile(path, "t\nnew sizes\nnew rates\nnew args\n");
  const ProfileRecordResult result = readProfileRecord(path, 1);
  EXPECT_EQ(result->sizeList, "new sizes");
  EXPECT_EQ(result->encoderArgs, "new args");
}

// Catches a failure that does not name the file or the system's reason. A folder in place of
// the file fails by each system's rule: profile_record_posix_test.cpp, profile_record_win_test.cpp.
TEST(ReadProfileRecord, ReportsAMissingFileByName) {
  TempFolder folder;
  // The folder part does not exist, so the open fails with the system's "No such file or
  // directory" reason.
  const std::string path = folder.file("no such folder/profiles.pop");
  const ProfileRecordResult result = readProfileRecord(path, 1);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(problemText(result.error()), path + ": cannot open file (No such file or directory)");
}

}  // namespace
