#pragma once

#include <cstdint>
#include <string>

#include "conversion/job_status.h"

/// The job list's "Status" cell for a job's status: the percentage of a running job ("48.20%"),
/// followed by " (paused)" while its encoder is halted ("48.20% (paused)"), or the name of its
/// end ("Finish", "Error", "Stop"). `progress` is in hundredths of a percent.
std::string jobStatusText(JobStatus status, int64_t progress);
