#pragma once

#include <QAbstractTableModel>

#include "conversion/job_list.h"

/// The job list `lv` as a table for Qt's views: five columns, a check box in the first when the
/// layout turned them on, and a change notice for every change of the core's list, so that a
/// view updates single rows instead of starting over.
class JobListModel : public QAbstractTableModel {
 public:
  /// `list` must outlive the model.
  explicit JobListModel(JobList& list, QObject* parent = nullptr);
  ~JobListModel() override;

  /// The first column's caption and whether rows carry check boxes (the layout decides both).
  void setFirstColumn(const QString& caption, bool checkBoxes);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  void onChange(const JobListChange& change);

  JobList& list_;
  int observer_;
  QString firstColumn_ = "File Name";
  bool checkBoxes_ = false;
};
