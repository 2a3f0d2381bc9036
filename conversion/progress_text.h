#pragma once

#include <string>

#include "conversion/batch_meter.h"

/// The time left of a job and of its batch as the user reads it: "1:23 left, batch 4:10", or
/// "batch 4:10 left" while only the batch's is known; empty while neither is.
std::string timeLeftSummary(const TimeLeft& left);

/// The time left as it follows a line: " (1:23 left, batch 4:10)"; empty while unknown.
std::string timeLeftNote(const TimeLeft& left);

/// The line that shows a batch's progress: with several files at once "2 files converting:
/// 41.35% of the batch, 3:10 left"; else the job's console line followed by its time left in
/// brackets, when known.
std::string progressLine(const BatchProgress& progress);
