#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "conversion/job_list.h"
#include "conversion/job_record.h"
#include "profiles/current_profile.h"
#include "profiles/quality_selection.h"

/// Whether an output name is already taken.
using NameTaken = std::function<bool(const std::string& path)>;

/// Everything a job of the list is planned from.
struct JobPlanInputs {
  const intputrec& current;  ///< the record as it stands: encoder path and working folder
  const JobList& list;       ///< the rows, with their probed properties and time windows
  const CurrentProfile& profile;
  const QualitySelection& quality;
  std::string_view folder;  ///< the output folder, absolute and ending in '/'
};

/// Plans the job of row `row`: the first output name in the folder that `taken` reports free
/// for the row's title and the profile's extension, and the record filled for it. The window's
/// batch, `vconv convert` and its dry run all plan through this. Fails, with the reason, when
/// the record cannot be filled.
JobRecordResult planJob(const JobPlanInputs& inputs, int row, const NameTaken& taken);
