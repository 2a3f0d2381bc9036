/*
 * Tests the "profiles" and "profile N" verbs against a copy of vconv placed in its own temporary
 * program folder. Beside the copy sits a small profiles.pop with records for 114, 104 and 133
 * only. XDG_CONFIG_HOME points at an empty folder, so any write to the quality store would show.
 * The tests check that the listing agrees with the built-in catalogue and that "profile N" shows
 * the record lines and the default quality lists. They also check the exit status: 0 when shown, 2
 * for numbers that are not profiles or are missing, and 1 when profiles.pop is gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "profiles/catalogue.h"
#include "profiles/quality_tables.h"
#include "tests/support/profile_fixture.h"
#include "tests/support/test_env.h"

namespace {

using nlohmann::json;

/// A copy of vconv in its own program folder, beside a test profiles.pop, with the quality
/// store's folder pointed at an empty private folder.
class ProfilesCommandTest : public ::testing::Test {
 protected:
  // Members start in declaration order, so config_ exists before xdg_ points the variable at it.
  ProfilesCommandTest() : xdg_("XDG_CONFIG_HOME", config_.path().string()) {
    std::filesystem::copy_file(vconvPath(), vconv());
    writeLines(program_.file("profiles.pop"),
               profilesPopLines({{114, {"720x576 720x480", "*", " -unused"}},
                                 {104,
                                  {"320x240 640x480(4:3) 720x576", "100 200 300 400 500",
                                   " -c:v mpeg4 -vtag XVID -f avi"}},
                                 {133,
                                  {"3840x2160 2560x1440 1920x1080 1280x720(720P) 854x480 640x360",
                                   "400 600 800 1000 1500", " -c:v libx265 -f mp4"}}}));
  }

  std::string vconv() const { return program_.file(programFileName("vconv")); }

  // Parsing without exceptions: output that is not JSON gives a discarded value, so the is_array
  // and is_object checks fail instead of the test aborting.
  json runJson(const std::vector<std::string>& arguments, int* status) {
    std::vector<std::string> argv{vconv()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const std::string output = captureProgram(argv, status);
    return json::parse(output, nullptr, false);
  }

  TempFolder program_;
  TempFolder config_;
  ScopedEnvironment xdg_;
};

// Catches profiles missing from the list, fillers listed, or fields that disagree with the
// catalogue (names, extensions with their letter case, categories, classes).
TEST_F(ProfilesCommandTest, ListsEveryProfile) {
  int status = -1;
  const json listed = runJson({"profiles", "--json"}, &status);
  EXPECT_EQ(status, 0);
  ASSERT_TRUE(listed.is_array());
  // The listing's length must match the catalogue exactly, one entry per profile.
  ASSERT_EQ(listed.size(), allProfiles().size());
  for (size_t i = 0; i < listed.size(); ++i) {
    const ProfileEntry& entry = allProfiles()[i];
    SCOPED_TRACE(entry.number);
    EXPECT_EQ(listed[i]["number"], entry.number);
    EXPECT_EQ(listed[i]["name"], std::string(entry.displayName));
    EXPECT_EQ(listed[i]["extension"], profileExtension(entry.displayName));
    EXPECT_EQ(listed[i]["category"], entry.category);
    EXPECT_EQ(listed[i]["class"], std::string(profileClassName(entry.number)));
  }
  std::string text = captureProgram({vconv(), "profiles"}, &status);
  EXPECT_EQ(status, 0);
  // The text form is only spot-checked, by three display names near the end of the catalogue.
  for (const int number : {131, 133, 140}) {
    EXPECT_NE(text.find(std::string(*displayNameOf(number))), std::string::npos) << number;
  }
}

// Catches the record and the default lists not reaching the output, or picks taken from the
// user's quality store.
TEST_F(ProfilesCommandTest, ShowsRecordAndDefaultLists) {
  struct Case {
    int number;
    std::vector<std::string> sizes;
    std::vector<std::string> sizeItems;
    bool sizeEnabled;
    int sizePick;
    bool videoEnabled;
  };
  // 104 offers its three sizes plus kOriginalSizeEntry, and its pick is 0. For 114 the list shows
  // PAL and NTSC, not the record's sizes. 133 has no entry for the source's size, and its pick 3
  // is "1280x720(720P)": index 0 is 3840x2160, 1 is 2560x1440, 2 is 1920x1080.
  const Case cases[] = {
      {104,
       {"320x240", "640x480(4:3)", "720x576"},
       {"320x240", "640x480(4:3)", "720x576", std::string(kOriginalSizeEntry)},
       true,
       0,  // default 4 lies outside the four entries
       true},
      {114, {"720x576", "720x480"}, {"PAL", "NTSC"}, true, 0, false},
      {17, {}, {std::string(kNoVideoEntry)}, false, 0, false},
      // Today's formats: no entry for the source's size, 1280x720 by default.
      {133,
       {"3840x2160", "2560x1440", "1920x1080", "1280x720(720P)", "854x480", "640x360"},
       {"3840x2160", "2560x1440", "1920x1080", "1280x720(720P)", "854x480", "640x360"},
       true,
       3,
       true},
      {139, {}, {std::string(kNoVideoEntry)}, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    int status = -1;
    const json shown = runJson({"profile", std::to_string(c.number), "--json"}, &status);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(shown.is_object());
    EXPECT_EQ(shown["number"], c.number);
    EXPECT_EQ(shown["name"], std::string(*displayNameOf(c.number)));
    EXPECT_EQ(shown["sizes"], c.sizes);
    EXPECT_EQ(shown["lists"]["size"]["items"], c.sizeItems);
    EXPECT_EQ(shown["lists"]["size"]["enabled"], c.sizeEnabled);
    EXPECT_EQ(shown["lists"]["size"]["pick"], c.sizePick);
    EXPECT_EQ(shown["lists"]["video"]["enabled"], c.videoEnabled);
    // The audio pick 2 and the channel list (Mono, Stereo, with Stereo picked) hold for every
    // case.
    EXPECT_EQ(shown["lists"]["audio"]["pick"], 2);
    EXPECT_EQ(shown["lists"]["channel"]["items"], (std::vector<std::string>{"Mono", "Stereo"}));
    EXPECT_EQ(shown["lists"]["channel"]["pick"], 1);
  }
  const json avi = runJson({"profile", "104", "--json"}, nullptr);
  EXPECT_EQ(avi["video_rates"], (std::vector<std::string>{"100", "200", "300", "400", "500"}));
  EXPECT_EQ(avi["encoder_args"], " -c:v mpeg4 -vtag XVID -f avi");
  // defaultsOnly keeps the store folder empty: nothing is read from it and nothing is written.
  EXPECT_TRUE(std::filesystem::is_empty(config_.path())) << "the user's store is never touched";
}

// Catches fillers or out-of-range numbers shown as profiles, and a missing data file
// reported as a usage error or as success.
TEST_F(ProfilesCommandTest, ExitStatus) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    bool removeData;
    int status;
  };
  const Case cases[] = {
      {"profile", {"profile", "1"}, false, 0},
      {"filler", {"profile", "26"}, false, 2},
      {"zero", {"profile", "0"}, false, 2},
      {"filler between the categories", {"profile", "132"}, false, 2},
      {"last profile", {"profile", "140"}, false, 0},
      {"past the end", {"profile", "141"}, false, 2},
      {"not a number", {"profile", "x1"}, false, 2},
      {"no number", {"profile"}, false, 2},
      {"missing profiles.pop", {"profile", "1"}, true, 1},
      {"list without profiles.pop", {"profiles"}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A removal lasts for the remaining cases, so the two cases that need the file missing come
    // last.
    if (c.removeData) std::filesystem::remove(program_.file("profiles.pop"));
    std::vector<std::string> argv{vconv()};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    // Listing still exits 0 without profiles.pop, because the catalogue is built in.
    EXPECT_EQ(runProgram(argv), c.status);
  }
}

}  // namespace
