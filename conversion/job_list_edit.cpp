/*
 * Free functions that edit a JobList's three parallel vectors directly, keeping rows, info and
 * windows the same length and index-aligned; none of them notifies the list's observers.
 */
#include "conversion/job_list_edit.h"

#include <utility>

void appendJob(JobList& list, JobRow row, Toriginalinfo info, TimeWindow window) {
  list.rows.push_back(std::move(row));
  list.info.push_back(std::move(info));
  list.windows.push_back(window);
}

int removeSelectedJobs(JobList& list) {
  int lastDeleted = -1;
  size_t kept = 0;
  // Compacts in place: each kept entry slides down to index `kept` in all three vectors, so for
  // rows 0–4 with 1 and 3 selected, rows 0, 2, 4 remain and 3 is returned.
  for (size_t i = 0; i < list.rows.size(); ++i) {
    if (list.rows[i].selected) {
      lastDeleted = static_cast<int>(i);
      continue;
    }
    // No move is needed while no row has been deleted yet, because each entry is already in its
    // place.
    if (kept != i) {
      list.rows[kept] = std::move(list.rows[i]);
      list.info[kept] = std::move(list.info[i]);
      list.windows[kept] = list.windows[i];
    }
    ++kept;
  }
  // Cuts off the moved-from tail; all three vectors shrink to the same count.
  list.rows.resize(kept);
  list.info.resize(kept);
  list.windows.resize(kept);
  return lastDeleted;
}

int firstSelectedJob(const JobList& list) {
  for (int i = 0; i < list.count(); ++i) {
    if (list.rows[i].selected) return i;
  }
  return -1;
}

void selectOnly(JobList& list, int index) {
  // An index outside the list matches no row, so every row ends up deselected.
  for (int i = 0; i < list.count(); ++i) list.rows[i].selected = i == index;
}

void checkAllJobs(JobList& list, bool checked) {
  for (JobRow& row : list.rows) row.checked = checked;
}

void clearJobs(JobList& list) {
  list.rows.clear();
  list.info.clear();
  list.windows.clear();
}
