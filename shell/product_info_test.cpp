/*
 * Tests the record codec, the name search and readProductInfo against files written to a temporary
 * folder, plus the parser of the file's readable source. recordFor gives each name its own links,
 * so a wrong record or a swapped field shows in comparisons, and encoded joins whole records as
 * they sit in the file. The ReadProductInfoTest fixture shares one folder, text lookup and
 * prompter across a test's cases, so cases clear the prompter first.
 */
#include "shell/product_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/softinfo_source.h"
#include "tests/support/fake_seams.h"
#include "tests/support/test_env.h"

namespace {

ProductRecord recordFor(const std::string& name) {
  return {name, "https://example.org/" + name, "https://example.org/home/" + name,
          "https://example.org/support/" + name};
}

std::string encoded(const std::vector<ProductRecord>& records) {
  std::string bytes;
  // value() throws when a record does not fit, so a bad helper input fails the test at once.
  for (const ProductRecord& record : records) bytes += encodeProductRecord(record).value();
  return bytes;
}

TEST(ProductRecordTest, EncodesAndDecodesEveryFieldAtItsOffset) {
  // The cases are an ordinary record, every field empty, every field filled to its capacity, and
  // multibyte UTF-8 text, whose length is counted in bytes.
  const std::vector<ProductRecord> records = {
      recordFor("videoconverter"),
      {"", "", "", ""},
      {std::string(30, 'n'), std::string(150, 'a'), std::string(150, 'b'), std::string(150, 'c')},
      {"ünïcode name", "l", "", "s p a c e s"},
  };
  for (const ProductRecord& record : records) {
    SCOPED_TRACE(record.name);
    const std::string bytes = encodeProductRecord(record).value();
    ASSERT_EQ(bytes.size(), kProductRecordSize);
    // Byte 31 is the link's length byte; the support field's length byte is at 333, so its text
    // starts at 334.
    EXPECT_EQ(static_cast<unsigned char>(bytes[31]), record.firstLink.size());
    EXPECT_EQ(bytes.substr(334, record.supportLink.size()), record.supportLink);
    EXPECT_EQ(decodeProductRecord(bytes), record);
  }
}

TEST(ProductRecordTest, FieldsLongerThanTheirCapacityAreNotEncoded) {
  for (const ProductField& field : kProductFields) {
    SCOPED_TRACE(field.key);
    ProductRecord record = recordFor("x");
    record.*field.member = std::string(field.capacity + 1, 'z');
    EXPECT_FALSE(encodeProductRecord(record).has_value());
  }
}

TEST(ProductRecordTest, OversizedLengthBytesAreClampedToTheField) {
  // Every byte names the field it belongs to, so reading past a field shows.
  std::string bytes(kProductRecordSize, '?');
  for (const ProductField& field : kProductFields) {
    // Each field's text is filled with its key's first letter (n, l, w, s), so a field that reads
    // into its neighbour gets the wrong letter.
    bytes.replace(field.offset + 1, field.capacity, field.capacity, field.key[0]);
    // 255 exceeds every capacity, so each field must be clamped rather than read 255 bytes into
    // the next field.
    bytes[field.offset] = static_cast<char>(255);
  }
  const ProductRecord record = decodeProductRecord(bytes);
  for (const ProductField& field : kProductFields) {
    SCOPED_TRACE(field.key);
    EXPECT_EQ(record.*field.member, std::string(field.capacity, field.key[0]));
  }
}

TEST(ProductRecordTest, SearchMatchesTheNameExactly) {
  // The first two records differ from sought names only by case or by a suffix, so a loose
  // comparison would return the wrong one.
  const std::string file = encoded({recordFor("VideoConverter"), recordFor("videoconverter2"),
                                    recordFor("vconv"), recordFor("videoconverter")});
  struct Case {
    const char* name;
    std::string wanted;
    bool found;
  } cases[] = {
      {"last record", "videoconverter", true},  {"middle record", "vconv", true},
      {"first record", "VideoConverter", true}, {"differs in case only", "VCONV", false},
      {"prefix of a name", "video", false},     {"empty name", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto record = findProductRecord(file, c.wanted);
    // Checked with ASSERT so a missing record never reaches the dereference below.
    ASSERT_EQ(record.has_value(), c.found);
    if (c.found) {
      EXPECT_EQ(*record, recordFor(c.wanted));
    }
  }
}

TEST(ProductRecordTest, TruncatedLastRecordIsIgnored) {
  const std::string whole = encoded({recordFor("first"), recordFor("videoconverter")});
  // Cuts of 1, 100 and 483 bytes all leave the second record short of 484 bytes while the first
  // stays whole; the last cut leaves just one byte of it.
  for (const std::size_t cut : {std::size_t{1}, std::size_t{100}, kProductRecordSize - 1}) {
    SCOPED_TRACE(cut);
    const std::string truncated = whole.substr(0, whole.size() - cut);
    EXPECT_FALSE(findProductRecord(truncated, "videoconverter").has_value());
    EXPECT_TRUE(findProductRecord(truncated, "first").has_value());
  }
}

class ReadProductInfoTest : public testing::Test {
 protected:
  ProductInfo read(const std::string& executable) {
    // Each call reads the file afresh from the fixture's folder with the given executable name.
    return readProductInfo(programPathsFor(folder.path().string(), executable), texts, prompter);
  }
  void writeFile(const std::string& bytes) {
    // The stream is a temporary, so the file is closed and complete before the next statement.
    std::ofstream(folder.file(kProductInfoFileName), std::ios::binary) << bytes;
  }

  TempFolder folder;
  FakeTextLookup texts;
  FakePrompter prompter;
};

TEST_F(ReadProductInfoTest, FindsThisProgramsRecordOrShowsText31) {
  texts.texts[kProductInfoMissingText] = "product info missing";
  writeFile(encoded({recordFor("other"), recordFor("videoconverter")}));
  // The expectations require an ".exe" suffix to be ignored, while case and the rest of the name
  // must match the record exactly.
  struct Case {
    const char* executable;
    bool found;
  } cases[] = {
      {"videoconverter", true},
      {"videoconverter.exe", true},
      {"VideoConverter", false},
      {"vconv", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.executable);
    prompter.shown.clear();
    const ProductInfo info = read(c.executable);
    if (c.found) {
      EXPECT_EQ(info.supportLink, recordFor("videoconverter").supportLink);
      EXPECT_EQ(info.firstLink, recordFor("videoconverter").firstLink);
      EXPECT_TRUE(prompter.shown.empty());
      continue;
    }
    EXPECT_TRUE(info.firstLink.empty());
    EXPECT_TRUE(info.supportLink.empty());
    // Exactly one message per miss: the file exists, so only the empty-link check reports.
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, "information");
    EXPECT_EQ(prompter.shown[0].text, "product info missing");
  }
}

TEST_F(ReadProductInfoTest, MissingFileShowsText31Once) {
  const ProductInfo info = read("videoconverter");
  EXPECT_TRUE(info.supportLink.empty());
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].kind, "information");
  // Text 31 must be asked for once, so a missing file returns before the later empty-link check
  // could show it again.
  EXPECT_EQ(texts.asked, std::vector<int>{kProductInfoMissingText});
}

TEST_F(ReadProductInfoTest, ReadOnlyFileInReadOnlyFolderIsRead) {
  writeFile(encoded({recordFor("videoconverter")}));
  namespace fs = std::filesystem;
  fs::permissions(folder.file(kProductInfoFileName), fs::perms::owner_read | fs::perms::group_read);
  // The folder also loses write permission, so the read must succeed without creating or changing
  // anything there.
  fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
  const ProductInfo info = read("videoconverter");
  // Permissions are restored before the checks so the temporary folder can still be removed.
  fs::permissions(folder.path(), fs::perms::owner_all);
  EXPECT_EQ(info.supportLink, recordFor("videoconverter").supportLink);
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ReadProductInfoTest, UnreadableFileIsAnErrorNamingIt) {
  // A directory with the file's name exists but is not a regular file, which drives
  // readProductInfo into its error path.
  std::filesystem::create_directory(folder.file(kProductInfoFileName));
  read("videoconverter");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].kind, "error");
  // The error text must contain the full path of the file.
  EXPECT_NE(prompter.shown[0].text.find(folder.file(kProductInfoFileName)), std::string::npos);
}

TEST(SoftinfoSourceTest, ParsesBlocksAndRejectsMalformedText) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<ProductRecord> records;
    std::string error;
  } cases[] = {
      {"two blocks, comments, CRLF",
       "# comment\r\nname=a\r\nlink=l1\r\nsupport=s#frag\r\n\r\n\n  \nname=b\nlink=l2\nweb=w\n",
       {{"a", "l1", "", "s#frag"}, {"b", "l2", "w", ""}},
       ""},
      {"no trailing line break", "name=a\nlink=x=y", {{"a", "x=y", "", ""}}, ""},
      {"empty text", "", {}, ""},
      {"only comments", "# nothing\n\n", {}, ""},
      {"line without equals", "name=a\nlink\n", {}, "line 2: expected key=value"},
      {"unknown key", "name=a\nlink=l\nhome=h\n", {}, "line 3: unknown key \"home\""},
      {"key given twice", "name=a\nname=b\nlink=l\n", {}, "line 2: key \"name\" given twice"},
      {"no name", "\n\nlink=l\n", {}, "line 3: the record has no name"},
      {"empty name", "name=\nlink=l\n", {}, "line 1: the record has no name"},
      {"no link", "name=a\n\nname=b\nlink=l\n", {}, "line 1: the record has no link"},
      {"name too long",
       "name=" + std::string(31, 'n') + "\nlink=l\n",
       {},
       "line 1: \"name\" is longer than 30 characters"},
      {"link too long",
       "name=a\nlink=" + std::string(151, 'l') + "\n",
       {},
       "line 2: \"link\" is longer than 150 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto records = parseSoftinfoSource(c.text);
    // A failed parse compares as no records and a successful one as an empty error, so both halves
    // are checked for every case.
    EXPECT_EQ(records.value_or(std::vector<ProductRecord>{}), c.records);
    EXPECT_EQ(records ? std::string() : problemText(records.error()), c.error);
  }
}

}  // namespace
