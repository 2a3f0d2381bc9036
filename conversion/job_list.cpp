/*
 * Keeps the job rows in three parallel vectors, rows_, info_ and windows_, that every insert and
 * removal changes together. selectedCount_ is kept in step with the selected flags by those edits
 * and by setSelected. Structural changes are announced through report in pairs, a Begin kind
 * before the vectors change and the matching kind after. The setters that check isRow ignore
 * indexes outside the list and return early on unchanged values, so they report only real changes.
 */
#include "conversion/job_list.h"

#include <algorithm>
#include <utility>

#include "model/time_text.h"

void JobList::append(JobRow row, Toriginalinfo info, TimeWindow window) {
  const int index = count();
  report(JobListChange::Kind::BeginInsert, index, index);
  if (row.selected) ++selectedCount_;
  rows_.push_back(std::move(row));
  info_.push_back(std::move(info));
  windows_.push_back(window);
  report(JobListChange::Kind::Inserted, index, index);
}

// first and last are inclusive, hence the +1 on every end iterator; eraseRange(2, 4) removes rows
// 2, 3 and 4. Selected rows in the range are subtracted from the count before they are erased.
void JobList::eraseRange(int first, int last) {
  report(JobListChange::Kind::BeginRemove, first, last);
  selectedCount_ -= static_cast<int>(std::count_if(rows_.begin() + first, rows_.begin() + last + 1,
                                                   [](const JobRow& row) { return row.selected; }));
  rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
  info_.erase(info_.begin() + first, info_.begin() + last + 1);
  windows_.erase(windows_.begin() + first, windows_.begin() + last + 1);
  report(JobListChange::Kind::Removed, first, last);
}

// Compacts the kept rows forward in place, keeping their order, and reports nothing itself.
// removeSelected wraps the call in BeginReset and Reset.
void JobList::eraseSelected() {
  size_t kept = 0;
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].selected) continue;
    if (kept != i) {
      rows_[kept] = std::move(rows_[i]);
      info_[kept] = std::move(info_[i]);
      windows_[kept] = windows_[i];
    }
    ++kept;
  }
  rows_.resize(kept);
  info_.resize(kept);
  windows_.resize(kept);
  selectedCount_ = 0;
}

// Returns where the row after the last removed one now sits, or -1 if nothing was selected. With
// rows 1, 3 and 4 selected, last is 4 and deleted is 3, giving 2, the new index of old row 5. The
// result equals count() when no row follows.
int JobList::removeSelected() {
  int first = -1;
  int last = -1;
  int deleted = 0;
  int runs = 0;
  for (int row = 0; row < count(); ++row) {
    if (!rows_[row].selected) continue;
    // A selected row whose predecessor is unselected starts a new contiguous block. A single block
    // can be erased as one range.
    if (row == 0 || !rows_[row - 1].selected) ++runs;
    if (first < 0) first = row;
    last = row;
    ++deleted;
  }
  if (deleted == 0) return -1;
  if (runs == 1) {
    eraseRange(first, last);
  } else {
    // Rows that lie apart go in one pass: thousands of separate removals would each move the
    // rest of the list.
    report(JobListChange::Kind::BeginReset, 0, count() - 1);
    eraseSelected();
    report(JobListChange::Kind::Reset, 0, count() - 1);
  }
  return last - (deleted - 1);
}

// An empty list reports nothing.
void JobList::clear() {
  if (count() > 0) eraseRange(0, count() - 1);
}

void JobList::setCell(int index, JobColumn column, const std::string& text) {
  if (!isRow(index) || rows_[index].cells[column] == text) return;
  rows_[index].cells[column] = text;
  report(JobListChange::Kind::Cell, index, index, column);
}

void JobList::setReason(int index, const std::string& reason) {
  if (!isRow(index) || rows_[index].reason == reason) return;
  rows_[index].reason = reason;
  // The reason and the note both show in the status column, so their changes are reported against
  // kColumnStatus.
  report(JobListChange::Kind::Cell, index, index, kColumnStatus);
}

void JobList::setNote(int index, const std::string& note) {
  if (!isRow(index) || rows_[index].note == note) return;
  rows_[index].note = note;
  report(JobListChange::Kind::Cell, index, index, kColumnStatus);
}

void JobList::setChecked(int index, bool checked) {
  if (!isRow(index) || rows_[index].checked == checked) return;
  rows_[index].checked = checked;
  report(JobListChange::Kind::Check, index, index);
}

void JobList::checkAll(bool checked) {
  for (int i = 0; i < count(); ++i) setChecked(i, checked);
}

void JobList::setSelected(int index, bool selected) {
  if (!isRow(index) || rows_[index].selected == selected) return;
  rows_[index].selected = selected;
  selectedCount_ += selected ? 1 : -1;
  report(JobListChange::Kind::Selection, index, index);
}

// An index outside the list deselects every row.
void JobList::selectOnly(int index) {
  for (int i = 0; i < count(); ++i) setSelected(i, i == index);
}

int JobList::firstSelected() const {
  if (!hasSelection()) return -1;
  for (int i = 0; i < count(); ++i) {
    if (rows_[i].selected) return i;
  }
  return -1;
}

// This method does no bounds check of its own; the setTrim functions check isRow before calling
// it.
void JobList::setWindow(int index, int32_t startSeconds, int32_t endSeconds) {
  TimeWindow& window = windows_[index];
  if (window.startseconds == startSeconds && window.endseconds == endSeconds) return;
  window.startseconds = startSeconds;
  window.endseconds = endSeconds;
  report(JobListChange::Kind::Trim, index, index);
}

void JobList::setTrimStart(int index, int32_t startSeconds) {
  if (isRow(index)) setWindow(index, startSeconds, windows_[index].endseconds);
}

void JobList::setTrimEnd(int index, int32_t endSeconds) {
  if (isRow(index)) setWindow(index, windows_[index].startseconds, endSeconds);
}

// Unlike setTrimStart and setTrimEnd, this also rewrites the stored duration and the time cell to
// the window length. Start 30 and end 95 give 65 seconds.
void JobList::setTrim(int index, int32_t startSeconds, int32_t endSeconds) {
  if (!isRow(index)) return;
  setWindow(index, startSeconds, endSeconds);
  info_[index].duration = hhmmssFromSeconds(endSeconds - startSeconds);
  setCell(index, kColumnTime, info_[index].duration);
}
