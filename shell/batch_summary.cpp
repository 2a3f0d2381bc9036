#include "shell/batch_summary.h"

namespace {

std::string counted(int count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

void BatchTally::count(JobStatus end) {
  if (end == JobStatus::Finish) ++finished;
  // A row a trim refused failed too: it was checked and gave no file.
  if (end == JobStatus::Error || end == JobStatus::Refused) ++errors;
  if (end == JobStatus::Stop) stopped = true;
}

std::string batchSummary(const BatchTally& tally) {
  std::string summary = tally.stopped ? "Conversion stopped: " : "Conversion finished: ";
  summary += counted(tally.finished, "file");
  if (tally.errors > 0) summary += ", " + counted(tally.errors, "error");
  return summary;
}
