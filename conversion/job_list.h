#pragma once

#include <array>
#include <string>
#include <vector>

#include "conversion/original_info.h"
#include "model/observers.h"

/// The "Status" cell of a row whose job has not run yet.
inline constexpr const char* kWaitingStatusText = "Status";

/// Column indexes of the job list `lv`.
enum JobColumn { kColumnTitle = 0, kColumnSize, kColumnTime, kColumnOutputSize, kColumnStatus };

/// One row of `lv`: the five cells, the check mark, the selection, and why its last job failed.
struct JobRow {
  std::array<std::string, 5> cells;
  bool checked = false;
  bool selected = false;
  std::string reason{};  ///< why the row's last job ended "Error" (its tooltip); empty otherwise
  std::string note{};    ///< the tooltip while its job runs: the time left; empty otherwise
};

/// One change of the job list, as its observers hear it. Rows that are inserted or removed are
/// announced before the change (`BeginInsert`, `BeginRemove`) and reported after it
/// (`Inserted`, `Removed`), so that a view can keep its own indexes in step. Removing rows that
/// lie apart is one change of many rows: it is announced as `BeginReset` and reported as
/// `Reset`, after which a view reads the whole list again. `Trim` tells a new trim start or end
/// of a row, whether or not its "Time" cell changes with it. Every other kind is reported after
/// the change.
struct JobListChange {
  enum class Kind {
    BeginInsert,
    Inserted,
    BeginRemove,
    Removed,
    BeginReset,
    Reset,
    Cell,
    Check,
    Selection,
    Trim
  };
  Kind kind;
  int first = 0;    ///< first row concerned
  int last = 0;     ///< last row concerned (inclusive)
  int column = -1;  ///< the cell's column, for `Cell`
  bool operator==(const JobListChange&) const = default;
};

/// The job list with its two parallel per-row arrays, kept in step with the rows. Every change
/// goes through the methods below and is reported to the observers.
class JobList {
 public:
  Observers<const JobListChange&> observers;

  int count() const { return static_cast<int>(rows_.size()); }
  bool isRow(int index) const { return index >= 0 && index < count(); }
  const std::vector<JobRow>& rows() const { return rows_; }
  const JobRow& row(int index) const { return rows_[index]; }
  const std::string& cell(int index, JobColumn column) const { return rows_[index].cells[column]; }
  const Toriginalinfo& info(int index) const { return info_[index]; }
  const TimeWindow& window(int index) const { return windows_[index]; }

  /// Adds a row at the end together with its entries of the two per-row arrays.
  void append(JobRow row, Toriginalinfo info, TimeWindow window);

  /// Deletes every selected row with its array entries, keeping the order of the others, as a
  /// pass from the top would: each deleted row's place is taken by the rows below it. Returns
  /// the index at which the last row was deleted in that pass (its index less the number of
  /// selected rows above it), or -1 when no row was selected. Afterwards no row is selected.
  int removeSelected();

  /// Deletes every row and array entry.
  void clear();

  /// Writes one cell; reported only when the text changes.
  void setCell(int index, JobColumn column, const std::string& text);

  /// Sets why a row's job failed; reported as a change of its "Status" cell.
  void setReason(int index, const std::string& reason);
  /// Sets what a row's tooltip tells while its job runs; reported as a change of its "Status"
  /// cell when it changes.
  void setNote(int index, const std::string& note);

  /// Checks or unchecks one row, or every row.
  void setChecked(int index, bool checked);
  void checkAll(bool checked);

  /// Selects or deselects one row (the view reports the user's clicks through this).
  void setSelected(int index, bool selected);
  /// Selects exactly the row at `index` (no row when it is not a row).
  void selectOnly(int index);
  /// The index of the first selected row, or -1.
  int firstSelected() const;
  /// Whether any row is selected; answered without a pass over the rows.
  bool hasSelection() const { return selectedCount_ > 0; }

  /// Sets a row's trim window and the length that follows from it: the duration text becomes
  /// end − start and so does the "Time" cell. A new start or end is reported as `Trim`.
  void setTrim(int index, int32_t startSeconds, int32_t endSeconds);
  /// Sets a row's trim start or end alone; its duration text stays until `setTrim`.
  void setTrimStart(int index, int32_t startSeconds);
  void setTrimEnd(int index, int32_t endSeconds);

 private:
  void report(JobListChange::Kind kind, int first, int last, int column = -1) {
    observers.notify(JobListChange{kind, first, last, column});
  }
  void eraseRange(int first, int last);
  /// Sets the trim start and end of a row, reporting `Trim` when either changes.
  void setWindow(int index, int32_t startSeconds, int32_t endSeconds);
  void eraseSelected();

  std::vector<JobRow> rows_;
  std::vector<Toriginalinfo> info_;  ///< one per row
  std::vector<TimeWindow> windows_;  ///< one per row
  int selectedCount_ = 0;            ///< how many rows are selected
};
