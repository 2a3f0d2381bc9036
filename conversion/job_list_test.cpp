#include "conversion/job_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace {

JobList listOf(int count) {
  JobList list;
  for (int i = 0; i < count; ++i) {
    JobRow row;
    row.cells[kColumnTitle] = "clip" + std::to_string(i);
    Toriginalinfo info;
    info.filename = "/media/clip" + std::to_string(i) + ".avi";
    list.append(row, info, TimeWindow{i * 10, i, i * 10});
  }
  return list;
}

/// A view's copy of the list, kept only from the change notices, as a table view keeps its
/// rows. The copy is read at the moments a view reads it: rows being inserted are not there
/// yet at BeginInsert, rows being removed are still there at BeginRemove.
struct Mirror {
  const JobList& list;
  std::vector<JobRow> rows;
  std::vector<JobListChange> changes;

  explicit Mirror(JobList& observed) : list(observed), rows(observed.rows()) {
    observed.observers.add([this](const JobListChange& change) { apply(change); });
  }

  void apply(const JobListChange& change) {
    changes.push_back(change);
    using Kind = JobListChange::Kind;
    switch (change.kind) {
      case Kind::BeginInsert:
        EXPECT_EQ(list.count(), static_cast<int>(rows.size()));
        break;
      case Kind::Inserted:
        rows.insert(rows.begin() + change.first, list.rows().begin() + change.first,
                    list.rows().begin() + change.last + 1);
        break;
      case Kind::BeginRemove:
      case Kind::BeginReset:
        EXPECT_EQ(list.count(), static_cast<int>(rows.size()));
        break;
      case Kind::Reset:
        rows = list.rows();
        break;
      case Kind::Removed:
        rows.erase(rows.begin() + change.first, rows.begin() + change.last + 1);
        break;
      case Kind::Cell:
      case Kind::Check:
      case Kind::Selection:
      case Kind::Trim:
        for (int row = change.first; row <= change.last; ++row) rows[row] = list.row(row);
        break;
    }
  }

  bool inStep() const {
    if (rows.size() != list.rows().size()) return false;
    for (size_t i = 0; i < rows.size(); ++i) {
      const JobRow& mine = rows[i];
      const JobRow& theirs = list.rows()[i];
      if (mine.cells != theirs.cells || mine.checked != theirs.checked ||
          mine.selected != theirs.selected)
        return false;
    }
    return true;
  }
};

}  // namespace

TEST(JobList, RemovingRowsKeepsEveryOtherRowWithItsOwnArraysAndReportsEachRun) {
  JobList list = listOf(6);
  for (int row : {1, 3, 4}) list.setSelected(row, true);
  Mirror mirror(list);
  // Deleted from the top, row 4 goes at index 2: rows 1 and 3 went before it.
  EXPECT_EQ(list.removeSelected(), 2);
  ASSERT_EQ(list.count(), 3);
  const int kept[] = {0, 2, 5};
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(kept[i]);
    EXPECT_EQ(list.cell(i, kColumnTitle), "clip" + n);
    EXPECT_EQ(list.info(i).filename, "/media/clip" + n + ".avi");
    EXPECT_EQ(list.window(i).startseconds, kept[i]);
    EXPECT_FALSE(list.row(i).selected);
  }
  using Kind = JobListChange::Kind;
  const std::vector<JobListChange> apart{{Kind::BeginReset, 0, 5}, {Kind::Reset, 0, 2}};
  EXPECT_EQ(mirror.changes, apart) << "rows lying apart go in one change";
  EXPECT_TRUE(mirror.inStep());

  // One run of adjacent rows is removed row-precisely, so a view keeps the rest as it is.
  mirror.changes.clear();
  list.setSelected(1, true);
  list.setSelected(2, true);
  mirror.changes.clear();
  EXPECT_EQ(list.removeSelected(), 1);
  const std::vector<JobListChange> together{{Kind::BeginRemove, 1, 2}, {Kind::Removed, 1, 2}};
  EXPECT_EQ(mirror.changes, together);
  EXPECT_TRUE(mirror.inStep());
}

// Catches a change that slips past the notices: a view fed only by them drifts from the list.
// Also catches a count of selected rows that drifts from the rows.
TEST(JobList, AViewFedOnlyByTheNoticesStaysInStepThroughEveryKindOfChange) {
  JobList list = listOf(3);
  Mirror mirror(list);
  std::mt19937 random(7);
  for (int step = 0; step < 400; ++step) {
    const int row = list.count() == 0 ? 0 : static_cast<int>(random() % list.count());
    switch (random() % 8) {
      case 0:
        list.append(JobRow{{"new" + std::to_string(step)}, true, false}, {}, {});
        break;
      case 1:
        list.setSelected(row, random() % 2 == 0);
        break;
      case 2:
        list.removeSelected();
        break;
      case 3:
        list.setCell(row, kColumnStatus, std::to_string(step % 3));
        break;
      case 4:
        list.setChecked(row, random() % 2 == 0);
        break;
      case 5:
        list.checkAll(random() % 2 == 0);
        break;
      case 6:
        list.selectOnly(row);
        break;
      default:
        if (step % 50 == 0) list.clear();
        list.setTrim(row, 1, 1 + step);
        break;
    }
    ASSERT_TRUE(mirror.inStep()) << "after step " << step;
    ASSERT_EQ(list.hasSelection(), std::ranges::any_of(list.rows(), &JobRow::selected))
        << "after step " << step;
  }
  EXPECT_GT(mirror.changes.size(), 400u);
}

TEST(JobList, UnchangedValuesReportNothingAndTheSelectionHelpers) {
  JobList list = listOf(2);
  Mirror mirror(list);
  list.setCell(0, kColumnTitle, "clip0");
  list.setChecked(1, false);
  list.setSelected(5, true);
  EXPECT_EQ(list.removeSelected(), -1);
  EXPECT_TRUE(mirror.changes.empty());

  list.selectOnly(1);
  EXPECT_EQ(list.firstSelected(), 1);
  list.selectOnly(7);
  EXPECT_EQ(list.firstSelected(), -1);
  list.checkAll(true);
  EXPECT_TRUE(list.row(0).checked && list.row(1).checked);

  list.setTrim(1, 10, 70);
  EXPECT_EQ(list.window(1).startseconds, 10);
  EXPECT_EQ(list.window(1).endseconds, 70);
  EXPECT_EQ(list.info(1).duration, "00:01:00");
  EXPECT_EQ(list.cell(1, kColumnTime), "00:01:00");

  list.clear();
  EXPECT_EQ(list.count(), 0);
  EXPECT_TRUE(mirror.inStep());
}

// Catches a selection count that misses rows added selected or removed with the list's other
// removals, which would leave the window's commands in the wrong state.
TEST(JobList, KnowsWhetherARowIsSelectedAfterEveryKindOfRemoval) {
  struct Case {
    const char* name;
    std::function<void(JobList&)> change;
    bool selected;
  } cases[] = {
      {"rows added selected", [](JobList&) {}, true},
      {"a run of rows removed", [](JobList& l) { l.removeSelected(); }, false},
      {"an unselected row deselected", [](JobList& l) { l.setSelected(0, false); }, true},
      {"the selected rows deselected",
       [](JobList& l) {
         l.setSelected(1, false);
         l.setSelected(2, false);
       },
       false},
      {"rows lying apart removed",
       [](JobList& l) {
         l.setSelected(2, false);
         l.setSelected(3, true);
         l.removeSelected();
       },
       false},
      {"the list cleared", [](JobList& l) { l.clear(); }, false},
      {"one of two deselected", [](JobList& l) { l.setSelected(1, false); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JobList list;
    for (int i = 0; i < 4; ++i) list.append(JobRow{{"row"}, true, i == 1 || i == 2}, {}, {});
    c.change(list);
    EXPECT_EQ(list.hasSelection(), c.selected);
    EXPECT_EQ(list.firstSelected() >= 0, c.selected);
  }
}

// Catches a new trim that no observer hears of when the row's length stays the same (the
// window keeps its list from these notices).
TEST(JobList, ANewTrimStartOrEndIsReportedOnce) {
  using Kind = JobListChange::Kind;
  struct Case {
    const char* name;
    std::function<void(JobList&)> change;
    std::vector<JobListChange> reported;
  } cases[] = {
      {"a new start", [](JobList& l) { l.setTrimStart(1, 5); }, {{Kind::Trim, 1, 1}}},
      {"a new end", [](JobList& l) { l.setTrimEnd(1, 80); }, {{Kind::Trim, 1, 1}}},
      {"the same start", [](JobList& l) { l.setTrimStart(1, 0); }, {}},
      {"a part of the same length elsewhere",
       [](JobList& l) { l.setTrim(1, 1, 101); },
       {{Kind::Trim, 1, 1}}},
      {"a shorter part",
       [](JobList& l) { l.setTrim(1, 10, 20); },
       {{Kind::Trim, 1, 1}, {Kind::Cell, 1, 1, kColumnTime}}},
      {"the same part", [](JobList& l) { l.setTrim(1, 0, 100); }, {}},
      {"no such row", [](JobList& l) { l.setTrimStart(9, 5); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobList list = listOf(2);
    list.setTrim(1, 0, 100);
    Mirror mirror(list);
    c.change(list);
    EXPECT_EQ(mirror.changes, c.reported);
  }
}
