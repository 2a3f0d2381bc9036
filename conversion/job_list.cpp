#include "conversion/job_list.h"

#include <utility>

#include "model/time_text.h"

void JobList::append(JobRow row, Toriginalinfo info, TimeWindow window) {
  const int index = count();
  report(JobListChange::Kind::BeginInsert, index, index);
  rows_.push_back(std::move(row));
  info_.push_back(std::move(info));
  windows_.push_back(window);
  report(JobListChange::Kind::Inserted, index, index);
}

void JobList::eraseRange(int first, int last) {
  report(JobListChange::Kind::BeginRemove, first, last);
  rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
  info_.erase(info_.begin() + first, info_.begin() + last + 1);
  windows_.erase(windows_.begin() + first, windows_.begin() + last + 1);
  report(JobListChange::Kind::Removed, first, last);
}

int JobList::removeSelected() {
  int lastDeleted = -1;
  int deleted = 0;
  // From the bottom up, one run of adjacent selected rows at a time, so that every notice
  // names rows as they stand when it is given.
  for (int last = count() - 1; last >= 0; --last) {
    if (!rows_[last].selected) continue;
    if (lastDeleted < 0) lastDeleted = last;
    int first = last;
    while (first > 0 && rows_[first - 1].selected) --first;
    deleted += last - first + 1;
    eraseRange(first, last);
    last = first;
  }
  return lastDeleted < 0 ? -1 : lastDeleted - (deleted - 1);
}

void JobList::clear() {
  if (count() > 0) eraseRange(0, count() - 1);
}

void JobList::setCell(int index, JobColumn column, const std::string& text) {
  if (!isRow(index) || rows_[index].cells[column] == text) return;
  rows_[index].cells[column] = text;
  report(JobListChange::Kind::Cell, index, index, column);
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
  report(JobListChange::Kind::Selection, index, index);
}

void JobList::selectOnly(int index) {
  for (int i = 0; i < count(); ++i) setSelected(i, i == index);
}

int JobList::firstSelected() const {
  for (int i = 0; i < count(); ++i) {
    if (rows_[i].selected) return i;
  }
  return -1;
}

void JobList::setTrim(int index, int32_t startSeconds, int32_t endSeconds) {
  if (!isRow(index)) return;
  windows_[index].startseconds = startSeconds;
  windows_[index].endseconds = endSeconds;
  info_[index].duration = hhmmssFromSeconds(endSeconds - startSeconds);
  setCell(index, kColumnTime, info_[index].duration);
}
