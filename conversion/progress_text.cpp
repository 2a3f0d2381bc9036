/*
 * Builds the progress and time-left texts the user reads from a BatchProgress. While files are
 * running, the line gives their share of the batch; otherwise it shows the job's own console line
 * with its time-left note.
 */
#include "conversion/progress_text.h"

#include <cstdio>

#include "model/time_text.h"

std::string timeLeftSummary(const TimeLeft& left) {
  if (left.job && left.batch)
    return timeLeftText(*left.job) + " left, batch " + timeLeftText(*left.batch);
  if (left.batch) return "batch " + timeLeftText(*left.batch) + " left";
  return {};
}

std::string timeLeftNote(const TimeLeft& left) {
  const std::string summary = timeLeftSummary(left);
  return summary.empty() ? summary : " (" + summary + ")";
}

std::string progressLine(const BatchProgress& progress) {
  if (progress.running > 0) {
    std::string line = std::to_string(progress.running);
    line += progress.running == 1 ? " file converting: " : " files converting: ";
    char share[40];
    std::snprintf(share, sizeof share, "%.2f%% of the batch", progress.value / 100.0);
    line += share;
    if (progress.left.batch) line += ", " + timeLeftText(*progress.left.batch) + " left";
    return line;
  }
  // With no file running and no console line, the empty line is returned, so a time-left note
  // never appears on its own.
  if (progress.line.empty()) return progress.line;
  return progress.line + timeLeftNote(progress.left);
}
