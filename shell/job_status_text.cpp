/*
 * Running and Paused rows show the percentage text of progress, Paused with a suffix; every other
 * status shows its name.
 */
#include "shell/job_status_text.h"

#include "conversion/progress_line.h"

std::string jobStatusText(JobStatus status, int64_t progress) {
  switch (status) {
    case JobStatus::Running:
      return percentageText(progress);
    case JobStatus::Paused:
      return percentageText(progress) + " (paused)";
    default:
      return std::string(jobStatusName(status));
  }
}
