#pragma once

#include <string>

#include "conversion/job_status.h"

/// How the rows of one batch ended.
struct BatchTally {
  int finished = 0;
  int errors = 0;
  bool stopped = false;  ///< the user stopped the batch

  /// Counts a row that will not run again in this batch.
  void count(JobStatus end);
};

/// The notification's summary of a batch, e.g. "Conversion finished: 12 files, 1 error"; the
/// error part is left out when none failed, and a stopped batch says "Conversion stopped".
std::string batchSummary(const BatchTally& tally);
