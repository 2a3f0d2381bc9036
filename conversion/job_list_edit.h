#pragma once

#include "conversion/job_list.h"

/// Adds a row at the end together with its entries of the two per-row arrays.
void appendJob(JobList& list, JobRow row, Toriginalinfo info, TimeWindow window);

/// Deletes every selected row with its array entries, keeping the order of the others, in one
/// pass. Returns the index of the last deleted row as it stood in the list, or -1 when no row
/// was selected. Afterwards no row is selected.
int removeSelectedJobs(JobList& list);

/// The index of the first selected row, or -1.
int firstSelectedJob(const JobList& list);

/// Selects exactly the row at `index` (no row when it is not a row).
void selectOnly(JobList& list, int index);

/// Checks or unchecks every row.
void checkAllJobs(JobList& list, bool checked);

/// Deletes every row and array entry.
void clearJobs(JobList& list);
