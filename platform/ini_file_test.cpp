#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/disk_files.h"
#include "tests/support/profile_fixture.h"
#include "tests/support/test_env.h"

namespace {

// Catches a parser that accepts a leading number with junk after it, an empty value, an
// overflowing value or a non-decimal notation, or that rejects signs and trimmed blanks.
TEST(IniFileTest, IntegersAreWholeDecimalValuesElseTheDefault) {
  struct Case {
    const char* name;
    const char* stored;
    int expected;
  };
  const Case cases[] = {
      {"plain", "12", 12},
      {"negative", "-3", -3},
      {"plus sign", "+7", 7},
      {"blanks around", "  42  ", 42},
      {"zero", "0", 0},
      {"largest", "2147483647", 2147483647},
      {"trailing junk", "12abc", -99},
      {"empty", "", -99},
      {"letters", "abc", -99},
      {"overflow", "99999999999", -99},
      {"hexadecimal", "0x10", -99},
      {"fraction", "1.5", -99},
      {"two signs", "+-5", -99},
      {"inner blank", "1 2", -99},
  };
  TempFolder folder;
  const std::string path = folder.file("numbers.ini");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeText(path, std::string("[s]\nk=") + c.stored + "\n");
    EXPECT_EQ(IniFile(path).readInteger("s", "k", -99), c.expected);
  }
}

// Catches booleans read as "true"/"false" words, or a nonzero value other than 1 read as
// false, or a non-integer read as false instead of the default.
TEST(IniFileTest, BooleansAreIntegersNonzeroTrue) {
  struct Case {
    const char* name;
    const char* stored;
    bool whenDefaultFalse;
    bool whenDefaultTrue;
  };
  const Case cases[] = {
      {"one", "1", true, true},        {"zero", "0", false, false},  {"two", "2", true, true},
      {"minus one", "-1", true, true}, {"word", "yes", false, true}, {"empty", "", false, true},
  };
  TempFolder folder;
  const std::string path = folder.file("flags.ini");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeText(path, std::string("[plane]\nvideo=") + c.stored + "\n");
    const IniFile file(path);
    EXPECT_EQ(file.readBool("plane", "video", false), c.whenDefaultFalse);
    EXPECT_EQ(file.readBool("plane", "video", true), c.whenDefaultTrue);
  }
}

// Catches case-sensitive lookups and a write that adds a second key instead of replacing the
// one spelled in another case.
TEST(IniFileTest, SectionAndKeyNamesIgnoreCase) {
  TempFolder folder;
  const std::string path = folder.file("case.ini");
  writeText(path, "[Profiles]\nSelcetIndex=3\n");
  IniFile file(path);
  EXPECT_EQ(file.readInteger("profiles", "selcetindex", 0), 3);
  EXPECT_EQ(file.readInteger("PROFILES", "SELCETINDEX", 0), 3);
  ASSERT_TRUE(file.writeInteger("pRoFiLeS", "selcetINDEX", 5));
  EXPECT_EQ(file.readInteger("Profiles", "SelcetIndex", 0), 5);
  const std::string text = fileText(path);
  EXPECT_EQ(text.find("=3"), std::string::npos) << text;
  EXPECT_EQ(text.find("SelcetIndex"), text.rfind("SelcetIndex")) << "one key, not two:\n" << text;
}

// Catches reads that fail or throw on a missing file, section or key.
TEST(IniFileTest, MissingFileSectionOrKeyGivesDefaults) {
  TempFolder folder;
  const IniFile missing(folder.file("absent.ini"));
  EXPECT_EQ(missing.readInteger("a", "b", 17), 17);
  EXPECT_EQ(missing.readString("a", "b", "fallback"), "fallback");
  EXPECT_TRUE(missing.readBool("a", "b", true));
  EXPECT_FALSE(std::filesystem::exists(missing.path())) << "reading must not create the file";

  const std::string path = folder.file("partial.ini");
  writeText(path, "[a]\nb=1\n");
  EXPECT_EQ(IniFile(path).readInteger("a", "other", 8), 8);
  EXPECT_EQ(IniFile(path).readInteger("other", "b", 9), 9);
}

// Catches a rewrite that drops comments, reorders sections or loses other keys.
TEST(IniFileTest, WriteKeepsCommentsOrderAndOtherKeys) {
  TempFolder folder;
  const std::string path = folder.file("keep.ini");
  writeText(path, "; settings\n[zeta]\nb=2\n; about alpha\n[alpha]\na=1\n");
  IniFile file(path);
  ASSERT_TRUE(file.writeString("zeta", "c", "new"));
  ASSERT_TRUE(file.writeString("beta", "d", "4"));
  const std::string text = fileText(path);
  EXPECT_NE(text.find("; settings"), std::string::npos) << text;
  EXPECT_NE(text.find("; about alpha"), std::string::npos) << text;
  EXPECT_LT(text.find("[zeta]"), text.find("[alpha]")) << text;
  EXPECT_LT(text.find("[alpha]"), text.find("[beta]")) << text;
  EXPECT_EQ(file.readInteger("zeta", "b", 0), 2);
  EXPECT_EQ(file.readInteger("alpha", "a", 0), 1);
  EXPECT_EQ(file.readString("zeta", "c", ""), "new");
}

// Catches values that lose blanks, quotes, '$' or non-ASCII letters on the way through: a
// folder whose name ends in a blank must not come back as another folder.
TEST(IniFileTest, TextValuesRoundTrip) {
  const std::string values[] = {"/home/user/My Video/",
                                "it's \"quoted\"",
                                "$HOME and `x`",
                                "Zoë/映画/",
                                "-leading dash",
                                "a=b;c#d",
                                "/home/user/My Video ",
                                " leading blank",
                                "\ttab\t",
                                "\"enclosed in quotes\"",
                                "\"",
                                "\"\""};
  TempFolder folder;
  IniFile file(folder.file("text.ini"));
  for (const std::string& value : values) {
    SCOPED_TRACE(value);
    ASSERT_TRUE(file.writeString("settings", "outputdir", value));
    EXPECT_EQ(IniFile(file.path()).readString("settings", "outputdir", ""), value);
    EXPECT_EQ(IniSnapshot::read(file.path())->readString("settings", "outputdir", ""), value);
  }
  // A value quoted by hand reads without its quotes.
  writeText(file.path(), "[settings]\noutputdir = \" /x/ \"\n");
  EXPECT_EQ(file.readString("settings", "outputdir", ""), " /x/ ");
}

// Catches a line break in a value or name reaching the file, where it would forge keys or
// sections on the next read.
TEST(IniFileTest, RefusesWritesThatWouldBreakTheFile) {
  struct Case {
    const char* name;
    std::string section;
    std::string key;
    std::string value;
  };
  const Case cases[] = {
      {"newline in value", "s", "k", "a\n[evil]\nx=1"},
      {"carriage return in value", "s", "k", "a\rb"},
      {"newline in key", "s", "k\nx", "1"},
      {"equals in key", "s", "k=x", "1"},
      {"comment key", "s", ";k", "1"},
      {"bracket in section", "s]x", "k", "1"},
      {"empty key", "s", "", "1"},
      {"empty section", "", "k", "1"},
      // The file's names are C strings and lose the blanks around them when read.
      {"zero byte in key", "s", std::string("k\0x", 3), "1"},
      {"zero byte in section", std::string("s\0x", 3), "k", "1"},
      {"zero byte in value", "s", "k", std::string("a\0b", 3)},
      {"blank before key", "s", " k", "1"},
      {"blank after key", "s", "k\t", "1"},
      {"blank around section", " s ", "k", "1"},
  };
  TempFolder folder;
  const std::string path = folder.file("guarded.ini");
  writeText(path, "[s]\nk=old\n");
  IniFile file(path);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(file.writeString(c.section, c.key, c.value));
    EXPECT_EQ(fileText(path), "[s]\nk=old\n");
  }
}

// Catches a batch that writes part of its keys when one is refused, and needless rewrites
// (each one a flush to the disk) of values the file already holds.
TEST(IniFileTest, WriteEntriesIsAllOrNothingAndSkipsUnchangedFiles) {
  TempFolder folder;
  const std::string path = folder.file("batch.ini");
  IniFile file(path);
  const IniEntry picks[] = {{"size", "3"}, {"video bitrate", "1"}, {"Channel", "0"}};
  ASSERT_TRUE(file.writeEntries("104", picks));
  EXPECT_EQ(file.readInteger("104", "size", -1), 3);
  EXPECT_EQ(file.readInteger("104", "video bitrate", -1), 1);
  EXPECT_EQ(file.readInteger("104", "channel", -1), 0);

  const IniEntry refused[] = {{"size", "4"}, {"audio bitrate", "2\n[x]"}};
  EXPECT_FALSE(file.writeEntries("104", refused));
  EXPECT_EQ(file.readInteger("104", "size", -1), 3);

  // A second name for the file as it is now: a replaced file is no longer the one it names.
  const std::string before = folder.file("before.ini");
  std::filesystem::create_hard_link(path, before);
  ASSERT_TRUE(file.writeEntries("104", picks));
  ASSERT_TRUE(file.writeInteger("104", "SIZE", 3));
  EXPECT_TRUE(std::filesystem::equivalent(path, before))
      << "identical values must not replace the file";
  ASSERT_TRUE(file.writeInteger("104", "size", 2));
  EXPECT_FALSE(std::filesystem::equivalent(path, before));
  EXPECT_EQ(file.readInteger("104", "size", -1), 2);
}

// Catches a write that gives up when the folder is missing instead of creating it.
TEST(IniFileTest, WriteCreatesTheFolder) {
  TempFolder folder;
  const std::string path = (folder.path() / "deep" / "er" / "new.ini").string();
  ASSERT_TRUE(IniFile(path).writeInteger("s", "k", 4));
  EXPECT_EQ(IniFile(path).readInteger("s", "k", 0), 4);
}

// Catches a write that reports success or destroys something when the folder cannot exist
// (its path is a file) or when the target is not a regular file.
TEST(IniFileTest, UnwritablePlacesFailWithoutDamage) {
  TempFolder folder;
  const std::string blocker = folder.file("blocker");
  writeText(blocker, "not a folder");
  EXPECT_FALSE(IniFile(blocker + "/settings.ini").writeInteger("s", "k", 1));
  EXPECT_EQ(fileText(blocker), "not a folder");

  const std::string directory = folder.file("a-folder.ini");
  std::filesystem::create_directory(directory);
  writeText(directory + "/inside", "kept");
  EXPECT_FALSE(IniFile(directory).writeInteger("s", "k", 1));
  EXPECT_EQ(fileText(directory + "/inside"), "kept");
}

}  // namespace
