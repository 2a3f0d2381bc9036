/*
 * Tests the settings file: edition default profiles, the choice of default output folder,
 * first-start defaults, a save and reload round trip, and defaults for values that do not parse.
 * The fixture gives each test a fresh temporary folder. Settings files sit in its "videoconverter"
 * subfolder, named from a base name, and the fixture's user folders have "/home/someone/" as home.
 */
#include "shell/settings_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "shell/program_paths.h"
#include "tests/support/test_env.h"

namespace {

/// A fresh settings folder for one test.
class SettingsFileTest : public testing::Test {
 protected:
  IniFile settingsOf(const std::string& baseName) const {
    // Each call opens a new IniFile on the same path, so a read through one sees what an earlier
    // one wrote.
    return IniFile(config_.file("videoconverter/" + settingsFileName(baseName)));
  }
  TempFolder config_;
  const UserFolders folders_{"/home/someone/", config_.file("videoconverter/")};
};

}  // namespace

// These cases pin the edition table's profile for each name; for example, "psp-converter" opens on
// profile 53.
TEST(DefaultProfile, TheFirstWordOfTheNameDecides) {
  struct Case {
    const char* executable;
    int profile;
  } cases[] = {
      {"psp-converter", 53}, {"WMV Converter", 7},   {"videoconverter", 1},  {"mp4-avi", 102},
      {"Format Factory", 6}, {"ipod-converter", 27}, {"AudioConverter", 17}, {"iphone", 36},
      {"flvtool", 11},       {"3gp-mkv", 69},        {"gphone", 41},         {"mpeg2mkv", 110},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.executable);
    EXPECT_EQ(defaultProfileFor(c.executable), c.profile);
  }
}

TEST_F(SettingsFileTest, FirstStartGivesEveryDefault) {
  // Nothing has been written to this file, so every key takes its default.
  IniFile file = settingsOf("psp-converter");
  const PersistentSettings settings =
      loadSettings(file, "psp-converter", defaultOutputFolder(folders_));
  EXPECT_TRUE(settings.videoFirstPage);
  EXPECT_TRUE(settings.audioFirstPage);
  EXPECT_EQ(settings.outputFolder, "/home/someone/My Video/");
  EXPECT_EQ(settings.selcetindex, 1);
  // 53 is the psp-converter edition's profile, which becomes selcetsubindex because the file names
  // none.
  EXPECT_EQ(settings.selcetsubindex, 53);
  EXPECT_EQ(settings.finishAction, 0);
  EXPECT_EQ(settings.filesAtOnce, 1);
  EXPECT_EQ(settings.sourceFolder, "") << "nothing added yet: the dialogs open at home";
  // UserFolders{} has neither home nor documents, so there is no folder to hold "My Video".
  EXPECT_EQ(defaultOutputFolder(UserFolders{}), "") << "no home, no default folder";
}

// Catches "My Video" put in the home folder's root where the system keeps documents apart.
TEST(DefaultOutputFolder, MyVideoGoesInTheDocumentsFolderWhereThereIsOne) {
  struct Case {
    const char* name;
    UserFolders folders;
    const char* expected;
  } cases[] = {
      {"home only", {"/home/ann/", "", "", ""}, "/home/ann/My Video/"},
      {"documents",
       {"C:/Users/ann/", "", "", "C:/Users/ann/Documents/"},
       "C:/Users/ann/Documents/My Video/"},
      {"documents without home", {"", "", "", "D:/Docs/"}, "D:/Docs/My Video/"},
      {"neither", {"", "", "", ""}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(defaultOutputFolder(c.folders), c.expected);
  }
}

TEST_F(SettingsFileTest, SavedValuesComeBackAndADeletedFileBringsBackTheDefaults) {
  IniFile file = settingsOf("videoconverter");
  PersistentSettings saved;
  saved.videoFirstPage = false;
  // The output and source folder texts both carry line breaks, so the reload can show that saving
  // strips them.
  saved.outputFolder = "/data/out\nput/";
  saved.selcetindex = 7;
  saved.selcetsubindex = 123;
  saved.finishAction = 2;
  // A count of 0 checks that zero survives the round trip and is not replaced the way negative
  // counts are.
  saved.filesAtOnce = 0;
  saved.sourceFolder = "/data/clips\r\n/";
  EXPECT_TRUE(saveSettings(file, saved));

  const PersistentSettings loaded =
      loadSettings(settingsOf("videoconverter"), "videoconverter", "/default/");
  EXPECT_FALSE(loaded.videoFirstPage);
  // audioFirstPage was left at its default, true, so it comes back true.
  EXPECT_TRUE(loaded.audioFirstPage);
  EXPECT_EQ(loaded.outputFolder, "/data/output/");  // the line break cannot split the file
  EXPECT_EQ(loaded.selcetindex, 7);
  EXPECT_EQ(loaded.selcetsubindex, 123);
  EXPECT_EQ(loaded.finishAction, 2);
  EXPECT_EQ(loaded.filesAtOnce, 0);
  EXPECT_EQ(loaded.sourceFolder, "/data/clips/");

  // Once the file is gone, the same IniFile object is expected to read the default output folder.
  std::filesystem::remove(file.path());
  EXPECT_EQ(loadSettings(file, "videoconverter", "/default/").outputFolder, "/default/");
}

TEST_F(SettingsFileTest, ValuesThatAreNotNumbersGiveTheirDefaults) {
  IniFile file = settingsOf("wmv-edition");
  std::filesystem::create_directories(std::filesystem::path(file.path()).parent_path());
  // "abc", "4x", an empty value and "many" are not whole numbers, so each integer key takes its
  // default. For "wmv-edition" the default profile is 7, the same as "WMV Converter" above.
  std::ofstream(file.path()) << "[Profiles]\nSELCETSUBINDEX=abc\nselcetindex=4x\n"
                                "FinishSelcet=\n[plane]\nvideo=yes\n[output]\njobs=many\n";
  const PersistentSettings settings = loadSettings(file, "wmv-edition", "/default/");
  EXPECT_EQ(settings.selcetsubindex, 7);
  EXPECT_EQ(settings.selcetindex, 1);
  EXPECT_EQ(settings.finishAction, 0);
  EXPECT_EQ(settings.filesAtOnce, 1);
  EXPECT_TRUE(settings.videoFirstPage);

  // A count below zero would start no job at all.
  std::ofstream(file.path()) << "[output]\njobs=-4\n";
  EXPECT_EQ(loadSettings(file, "wmv-edition", "/default/").filesAtOnce, 1);
}
