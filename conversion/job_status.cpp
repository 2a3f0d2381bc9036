#include "conversion/job_status.h"

std::string_view jobStatusName(JobStatus status) {
  switch (status) {
    case JobStatus::Waiting:
      return "Waiting";
    case JobStatus::Running:
      return "Running";
    case JobStatus::Paused:
      return "Paused";
    case JobStatus::Finish:
      return "Finish";
    case JobStatus::Error:
      return "Error";
    case JobStatus::Stop:
      return "Stop";
    case JobStatus::Skipped:
      return "Skipped";
    case JobStatus::Refused:
      return "Refused";
  }
  return "Waiting";
}
