#pragma once

#include <array>
#include <string>
#include <vector>

#include "conversion/original_info.h"

/// Column indexes of the job list `lv`.
enum JobColumn { kColumnTitle = 0, kColumnSize, kColumnTime, kColumnOutputSize, kColumnStatus };

/// One row of `lv`: the five cells, the check mark and the selection.
struct JobRow {
  std::array<std::string, 5> cells;
  bool checked = false;
  bool selected = false;
};

/// The job list with its two parallel per-row arrays, kept in step with the rows.
struct JobList {
  std::vector<JobRow> rows;
  std::vector<Toriginalinfo> info;  ///< one per row
  std::vector<TimeWindow> windows;  ///< one per row

  int count() const { return static_cast<int>(rows.size()); }
  bool isRow(int index) const { return index >= 0 && index < count(); }
};
