#pragma once

#include <string_view>

#include "conversion/job_list.h"
#include "conversion/job_record.h"
#include "conversion/output_name.h"
#include "profiles/current_profile.h"
#include "profiles/quality_selection.h"

/// Everything a job of the list is planned from.
struct JobPlanInputs {
  const intputrec& current;  ///< the record as it stands: encoder path and working folder
  const JobList& list;       ///< the rows, with their probed properties and time windows
  const CurrentProfile& profile;
  const QualitySelection& quality;
  std::string_view folder;  ///< the output folder, absolute and ending in '/'
};

/// Plans the job of row `row`: the record filled from the row, the profile and the picks, and
/// the output name that `namer` gives for the row's title and the profile's extension (asked
/// for only once the record could be filled, so a job that cannot run claims no name). The
/// window's batch, `vconv convert` and its dry run all plan through this. Fails, with the
/// reason, when the record cannot be filled or no name can be had.
[[nodiscard]] JobRecordResult planJob(const JobPlanInputs& inputs, int row, OutputNamer& namer);
