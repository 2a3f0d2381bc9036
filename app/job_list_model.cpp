/*
 * Presents the core's JobList to Qt views as a table. The constructor subscribes to the list's
 * observers and the destructor unsubscribes. onChange translates each list change into the
 * matching Qt begin/end pair or dataChanged notice. Reads go straight to the list's rows. setData
 * accepts only check-state edits of column 0 and hands them to the list.
 */
#include "app/job_list_model.h"

#include <array>

namespace {

const std::array<QString, 5> kCaptions{"File Name", "Width * Height", "Time", "Output Size",
                                       "Status"};

}  // namespace

JobListModel::JobListModel(JobList& list, QObject* parent)
    : QAbstractTableModel(parent),
      list_(list),
      observer_(list.observers.add([this](const JobListChange& change) { onChange(change); })) {}

JobListModel::~JobListModel() {
  // The observer lambda captures this, so it must be removed before the model is gone.
  list_.observers.remove(observer_);
}

void JobListModel::setFirstColumn(const QString& caption, bool checkBoxes) {
  firstColumn_ = caption;
  checkBoxes_ = checkBoxes;
  emit headerDataChanged(Qt::Horizontal, 0, 0);
  // Only column 0 changes: with 3 rows the notice spans index(0,0) to index(2,0). An empty list
  // sends none, since its last index would be row -1.
  if (list_.count() > 0) emit dataChanged(index(0, 0), index(list_.count() - 1, 0));
}

void JobListModel::onChange(const JobListChange& change) {
  using Kind = JobListChange::Kind;
  switch (change.kind) {
    case Kind::BeginInsert:
      // Qt needs the begin call before the list's rows change and the end call after, so the list
      // must send these kinds in pairs around its change.
      beginInsertRows({}, change.first, change.last);
      break;
    case Kind::Inserted:
      endInsertRows();
      break;
    case Kind::BeginRemove:
      beginRemoveRows({}, change.first, change.last);
      break;
    case Kind::Removed:
      endRemoveRows();
      break;
    case Kind::BeginReset:
      beginResetModel();
      break;
    case Kind::Reset:
      endResetModel();
      break;
    case Kind::Cell:
      // Covers one column over rows first to last, so a view repaints only those cells.
      emit dataChanged(index(change.first, change.column), index(change.last, change.column));
      break;
    case Kind::Check:
      emit dataChanged(index(change.first, 0), index(change.last, 0), {Qt::CheckStateRole});
      break;
    case Kind::Selection:
      break;  // the view's selection model follows the core through the window
    case Kind::Trim:
      break;  // the trim shows only through the "Time" cell, which tells its own change
  }
}

int JobListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : list_.count();
}

int JobListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(kCaptions.size());
}

QVariant JobListModel::data(const QModelIndex& index, int role) const {
  // Guards against a view asking for a row the list no longer has.
  if (!index.isValid() || !list_.isRow(index.row())) return {};
  const JobRow& row = list_.row(index.row());
  // A row whose job failed tells why wherever the pointer rests on it.
  if (role == Qt::ToolTipRole && !row.reason.empty()) return QString::fromStdString(row.reason);
  // A running row tells how long it still takes.
  if (role == Qt::ToolTipRole && !row.note.empty()) return QString::fromStdString(row.note);
  // With no reason and no note, the tooltip repeats the cell's text, so a clipped name can still
  // be read whole.
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
    return QString::fromStdString(row.cells[index.column()]);
  }
  if (role == Qt::CheckStateRole && index.column() == 0 && checkBoxes_) {
    return row.checked ? Qt::Checked : Qt::Unchecked;
  }
  return {};
}

QVariant JobListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // Section 0 uses the layout's caption, never kCaptions[0].
  if (section == 0) return firstColumn_;
  return section < static_cast<int>(kCaptions.size()) ? kCaptions[section] : QVariant();
}

Qt::ItemFlags JobListModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // The check box is user-checkable only where it is shown.
  if (index.column() == 0 && checkBoxes_) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

bool JobListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || index.column() != 0 || !list_.isRow(index.row())) return false;
  // A partially checked state counts as unchecked.
  list_.setChecked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
  return true;
}
