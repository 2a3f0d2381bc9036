#pragma once

#include <string_view>

/// Where a job stands. A row waits until the batch reaches it; its encoder runs or is halted;
/// it ends finished, failed or stopped. A checked row that a stopped batch never reached is
/// skipped; a source refused before the batch (by the intake or by a trim that does not fit
/// it) never becomes a job.
enum class JobStatus { Waiting, Running, Paused, Finish, Error, Stop, Skipped, Refused };

/// The status's name as the list and vconv show it: "Finish", "Error", "Stop", …
std::string_view jobStatusName(JobStatus status);
