/*
 * Tests the properties window: which job it describes, that probe texts pass through unchanged
 * apart from the bit rate unit, and how the menu item and the button behave with and without a
 * selection. probed builds one job's probe result, and boxText finds a box by name across all
 * groups.
 */
#include "shell/properties_window.h"

#include <gtest/gtest.h>

#include "tests/support/window_fixture.h"

namespace {

Toriginalinfo probed(const std::string& name, const std::string& duration) {
  Toriginalinfo info;
  info.filename = "/media/" + name;
  info.duration = duration;
  info.videobit = "1800";
  info.audiobit = "128";
  info.videoformat = "h264";
  info.audioformat = "aac";
  info.resolution = "1280x720";
  info.frame = "25.00";
  // The leading blanks in the sample and channel texts let the test show that texts are not
  // trimmed.
  info.sample = " 44100 Hz";
  info.channels = " stereo";
  return info;
}

/// The text of box `name`, or a note that it is missing.
std::string boxText(const std::vector<FieldGroup>& groups, const std::string& name) {
  for (const FieldGroup& group : groups) {
    for (const ReadOnlyField& field : group.fields) {
      if (field.name == name) return field.text;
    }
  }
  // Returning a marker text instead of failing lets the comparison print which box name was not
  // found.
  return "<no box " + name + ">";
}

void addJob(JobList& lv, const Toriginalinfo& info, bool selected) {
  JobRow row;
  row.cells = {info.filename, info.resolution, info.duration, "", "Status"};
  row.selected = selected;
  lv.append(row, info, TimeWindow{60, 0, 60});
}

}  // namespace

TEST(PropertiesWindow, DescribesTheFirstSelectedJobWithItsTextsUnchanged) {
  JobList lv;
  addJob(lv, probed("first.mp4", "00:00:10"), false);
  // Jobs two and three are both selected. The expected duration "00:01:00" shows that the first
  // selected row is described, and not the first row or the last selection.
  addJob(lv, probed("second.mp4", "00:01:00"), true);
  addJob(lv, probed("third.mp4", "00:02:00"), true);
  Tfm_info window;
  window.FormShow(lv);
  ASSERT_EQ(window.groups.size(), 3u);
  for (const FieldGroup& group : window.groups) EXPECT_EQ(group.caption, "Basic Info");
  const std::pair<const char*, const char*> expected[] = {
      {"ed_duration", "00:01:00"},   {"ed_videobit", "1800 Kb/s"}, {"ed_videoformat", "h264"},
      {"ed_resolution", "1280x720"}, {"ed_frame", "25.00"},        {"ed_audioformat", "aac"},
      {"ed_audiobit", "128 Kb/s"},   {"ed_sample", " 44100 Hz"},   {"ed_channels", " stereo"},
  };
  for (const auto& [name, text] : expected) EXPECT_EQ(boxText(window.groups, name), text) << name;
  // The video bit rate is the second box of the first group, and it carries the same "Bit Rate:"
  // label as the audio one.
  EXPECT_EQ(window.groups[0].fields[1].label, "Bit Rate:");
}

TEST(PropertiesWindow, OpensFromTheMenuAndTheButtonOrSaysThatNoJobIsSelected) {
  WindowFixture fixture;
  auto window = fixture.create();
  // Both controls open the window. With an empty list, each must show exactly one information
  // message with text 30 of the window's texts, and no fields window.
  for (const char* control : {"Properties1", "bt_chapte"}) {
    SCOPED_TRACE(control);
    // The records are cleared for each control, so the size checks count only that one click.
    fixture.prompter.shown.clear();
    fixture.dialogs.fieldsWindowsShown.clear();
    window->click(control);
    ASSERT_EQ(fixture.prompter.shown.size(), 1u);
    EXPECT_EQ(fixture.prompter.shown[0].kind, "information");
    EXPECT_EQ(fixture.prompter.shown[0].text, window->texts().text(30));
    EXPECT_TRUE(fixture.dialogs.fieldsWindowsShown.empty());
  }
  // Once a selected job is present, one click on the button shows a fields window captioned with
  // Tfm_info::kCaption and holding that job's duration.
  addJob(window->lv, probed("clip.mp4", "00:00:42"), true);
  window->click("bt_chapte");
  ASSERT_EQ(fixture.dialogs.fieldsWindowsShown.size(), 1u);
  EXPECT_EQ(fixture.dialogs.fieldsWindowsShown[0].caption, "Properties-test");
  EXPECT_EQ(boxText(fixture.dialogs.fieldsWindowsShown[0].groups, "ed_duration"), "00:00:42");
}
