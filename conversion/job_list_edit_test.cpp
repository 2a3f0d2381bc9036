/*
 * Tests the free editing functions on small lists whose title, file name and window start all
 * carry the row's index, so a vector left out of step after a removal shows up as a wrong number.
 */
#include "conversion/job_list_edit.h"

#include <gtest/gtest.h>

namespace {

JobList listOf(int count) {
  JobList list;
  for (int i = 0; i < count; ++i) {
    JobRow row;
    row.cells[kColumnTitle] = "clip" + std::to_string(i);
    Toriginalinfo info;
    info.filename = "/media/clip" + std::to_string(i) + ".avi";
    // The window built from `i` has a start of `i`, which the removal test reads back as
    // `startseconds` to name the original row.
    appendJob(list, row, info, TimeWindow{i * 10, i, i * 10});
  }
  return list;
}

}  // namespace

TEST(JobListEdit, RemovingRowsKeepsEveryOtherRowWithItsOwnArrays) {
  JobList list = listOf(5);
  list.rows[1].selected = true;
  list.rows[3].selected = true;
  // The result is 3, the index the last selected row had before removal, not its place after the
  // rows below it moved up.
  EXPECT_EQ(removeSelectedJobs(list), 3);
  ASSERT_EQ(list.count(), 3);
  ASSERT_EQ(list.info.size(), 3u);
  ASSERT_EQ(list.windows.size(), 3u);
  const int kept[] = {0, 2, 4};
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(kept[i]);
    EXPECT_EQ(list.rows[i].cells[kColumnTitle], "clip" + n);
    EXPECT_EQ(list.info[i].filename, "/media/clip" + n + ".avi");
    EXPECT_EQ(list.windows[i].startseconds, kept[i]);
    EXPECT_FALSE(list.rows[i].selected);
  }
}

TEST(JobListEdit, RemovingEveryRowOrNoneAndTheSelectionHelpers) {
  JobList all = listOf(4);
  for (JobRow& row : all.rows) row.selected = true;
  // With every row selected, the last original index 3 comes back and the info vector is emptied
  // along with the rows.
  EXPECT_EQ(removeSelectedJobs(all), 3);
  EXPECT_EQ(all.count(), 0);
  EXPECT_TRUE(all.info.empty());

  JobList none = listOf(2);
  EXPECT_EQ(removeSelectedJobs(none), -1);
  EXPECT_EQ(none.count(), 2);

  selectOnly(none, 1);
  EXPECT_EQ(firstSelectedJob(none), 1);
  // 7 is outside the two-row list, so no row stays selected and the first-selected search finds
  // nothing.
  selectOnly(none, 7);
  EXPECT_EQ(firstSelectedJob(none), -1);

  checkAllJobs(none, true);
  EXPECT_TRUE(none.rows[0].checked && none.rows[1].checked);
  checkAllJobs(none, false);
  EXPECT_FALSE(none.rows[0].checked || none.rows[1].checked);
  clearJobs(none);
  EXPECT_EQ(none.count(), 0);
  EXPECT_TRUE(none.windows.empty());
}
