#include "profiles/profile_record.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/test_env.h"

namespace {

/// A profiles.pop whose lines say where they are: "title N", "sizes N", "rates N", "args N".
std::string writeRecords(const TempFolder& folder, int records, const char* lineEnd = "\n") {
  const std::string path = folder.file("profiles.pop");
  std::ofstream file(path, std::ios::binary);
  for (int n = 1; n <= records; ++n) {
    for (const char* kind : {"title ", "sizes ", "rates ", "args "}) {
      file << kind << n << lineEnd;
    }
  }
  return path;
}

}  // namespace

TEST(ProfileRecord, ReadsTheThreeDataLinesOfARecord) {
  TempFolder folder;
  for (const char* lineEnd : {"\n", "\r\n"}) {
    SCOPED_TRACE(lineEnd[0] == '\r' ? "CRLF" : "LF");
    const std::string path = writeRecords(folder, 131, lineEnd);
    for (int number : {1, 2, 26, 131}) {
      const ProfileRecordResult result = readProfileRecord(path, number);
      ASSERT_TRUE(result.opened);
      const std::string n = std::to_string(number);
      EXPECT_EQ(result.lines.sizeList, "sizes " + n);
      EXPECT_EQ(result.lines.videoRates, "rates " + n);
      EXPECT_EQ(result.lines.encoderArgs, "args " + n);
    }
  }
}

TEST(ProfileRecord, AFileCutShortGivesOnlyTheLinesItHas) {
  TempFolder folder;
  const std::string path = folder.file("profiles.pop");
  std::ofstream(path) << "title 1\nsizes 1\nrates 1\nargs 1\ntitle 2\nsizes 2\n";
  const ProfileRecordResult second = readProfileRecord(path, 2);
  EXPECT_TRUE(second.opened);
  EXPECT_EQ(second.lines.sizeList, "sizes 2");
  EXPECT_FALSE(second.lines.videoRates.has_value());
  EXPECT_FALSE(second.lines.encoderArgs.has_value());
  const ProfileRecordResult third = readProfileRecord(path, 3);
  EXPECT_FALSE(third.lines.sizeList.has_value());
}

TEST(ProfileRecord, AMissingFileIsAnErrorNamingIt) {
  TempFolder folder;
  const ProfileRecordResult result = readProfileRecord(folder.file("profiles.pop"), 1);
  EXPECT_FALSE(result.opened);
  EXPECT_NE(result.error.find("profiles.pop: cannot open file"), std::string::npos);
  EXPECT_FALSE(result.lines.sizeList.has_value());
}
