/*
 * Keeps the running jobs in a map keyed by row, each with its length, its latest output time, the
 * working time of that report and its smoothed pace. A report updates one job, and endJob moves
 * the job's length into the done total and keeps its pace for the next job. Time is working time:
 * the caller's wall time less paused spans, so pause and resume must bracket each halt. timeLeft
 * and progress only read this state, and startBatch resets all of it by assigning a fresh meter.
 */
#include "conversion/batch_meter.h"

#include <algorithm>

namespace {

/// The weight of the newest pace in the moving average: a sudden change shows at this share
/// at first and fades in over the following reports.
constexpr double kNewPaceWeight = 0.2;

}  // namespace

std::optional<double> BatchMeter::Job::left() const {
  // A job with no pace yet (fewer than two usable reports) or with a pace of 0 has no time left to
  // show, which also keeps the division below from dividing by zero.
  if (!pace || *pace <= 0) return std::nullopt;
  // Output past the length clamps the rest to 0: a length of 10 with 11 reached gives 0.
  return std::max(0.0, length - reached) / *pace;
}

void BatchMeter::startBatch() {
  *this = BatchMeter{};
}

void BatchMeter::startJob(int row, double lengthSeconds, double waitingSeconds) {
  Job job;
  job.length = lengthSeconds;
  // A row that is started again replaces its old entry and begins unmeasured.
  running_[row] = job;
  waiting_ = waitingSeconds;
}

double BatchMeter::workingTime(double now) const {
  const double paused = pausedTotal_ + (pausedAt_ ? now - *pausedAt_ : 0);
  return now - paused;
}

void BatchMeter::report(int row, double now, double reachedSeconds) {
  const auto found = running_.find(row);
  if (found == running_.end()) return;
  Job& job = found->second;
  const double time = workingTime(now);
  // A pace needs an earlier report, working time that moved on and output that did not go back;
  // otherwise only the latest report is stored. Example: 10 reached at 10 s, then 20 at 11 s gives
  // a pace of 10, and with an old pace of 1 the smoothed pace becomes 0.2·10 + 0.8·1 = 2.8.
  if (job.lastAt && time > *job.lastAt && reachedSeconds >= job.reached) {
    const double pace = (reachedSeconds - job.reached) / (time - *job.lastAt);
    job.pace = job.pace ? kNewPaceWeight * pace + (1 - kNewPaceWeight) * *job.pace : pace;
  }
  job.lastAt = time;
  job.reached = reachedSeconds;
}

void BatchMeter::endJob(int row) {
  const auto found = running_.find(row);
  if (found == running_.end()) return;
  done_ += found->second.length;
  if (found->second.pace) carriedPace_ = found->second.pace;
  running_.erase(found);
}

void BatchMeter::pause(double now) {
  if (!pausedAt_) pausedAt_ = now;
}

void BatchMeter::resume(double now) {
  if (!pausedAt_) return;
  pausedTotal_ += now - *pausedAt_;
  pausedAt_.reset();
}

std::optional<double> BatchMeter::batchPace() const {
  double known = 0;
  int knownJobs = 0;
  for (const auto& [row, job] : running_) {
    if (!job.pace) continue;
    known += *job.pace;
    ++knownJobs;
  }
  const std::optional<double> each =
      knownJobs > 0 ? std::optional(known / knownJobs) : carriedPace_;
  if (!each || *each <= 0) return std::nullopt;
  // Jobs without a pace count at the average of the measured ones, or at the carried pace when
  // none is measured: paces 2 and 1 plus one unmeasured job give 3 + 1.5 = 4.5.
  return known + *each * static_cast<double>(running_.size() - knownJobs);
}

TimeLeft BatchMeter::timeLeft(int row) const {
  TimeLeft left;
  if (const auto found = running_.find(row); found != running_.end())
    left.job = found->second.left();
  const std::optional<double> pace = batchPace();
  if (!pace) return left;
  double work = waiting_;
  double longest = 0;
  for (const auto& [other, job] : running_) {
    work += std::max(0.0, job.length - job.reached);
    longest = std::max(longest, job.left().value_or(0));
  }
  left.batch = std::max(longest, work / *pace);
  return left;
}

int32_t BatchMeter::progress() const {
  double total = done_ + waiting_;
  double reached = done_;
  for (const auto& [row, job] : running_) {
    total += job.length;
    reached += std::clamp(job.reached, 0.0, job.length);
  }
  if (total <= 0) return 0;
  // Each job's output is clamped to its length, so the result stays within 0 to 10000: 30 s done
  // of a 100 s batch gives 3000.
  return static_cast<int32_t>(reached / total * 10000);
}
