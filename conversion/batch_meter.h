#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

/// The time left of one running job and of the whole batch, in seconds; nothing while unknown.
struct TimeLeft {
  std::optional<double> job;
  std::optional<double> batch;
};

/// What the bottom bar and the hint show of a batch as it converts.
struct BatchProgress {
  int32_t value = 0;  ///< the bar, in hundredths of a percent
  /// The encoder's console line of the job whose progress `value` is, or why the job that ended
  /// failed; empty when `value` is the whole batch's.
  std::string line;
  /// With several files at once: the jobs converting now, and `value` is the batch's share
  /// done, weighted by each job's length. 0 when `value` is one job's progress.
  int running = 0;
  TimeLeft left;  ///< of the job that reported and of the batch, each when known
};

/// Measures a batch whose jobs may run several at once: the share of it done, weighted by each
/// job's length, and the time left of each running job and of the batch, from the jobs'
/// progress reports.
///
/// A job's pace (output seconds per second of wall time) is measured between its own reports,
/// so that the encoder's start-up never counts as slow progress, and smoothed with an
/// exponential moving average, so that one fast or slow stretch moves the estimate only
/// partly. A job's time left is known from its second report on. The batch's time left is the
/// work left (the running jobs' rest and the waiting jobs' lengths) at the running jobs' summed
/// pace, never less than the longest running job's own time left. A job whose pace is not yet
/// known counts at the pace of the others, or of the jobs before it, so that the batch's time
/// left stays known from one job to the next. Wall times are given by the caller, so the meter
/// reads no clock; time spent paused does not count.
class BatchMeter {
 public:
  /// A new batch: forgets every job and every pace measured so far.
  void startBatch();
  /// The job of `row` starts, `lengthSeconds` long; `waitingSeconds` is the length of the
  /// checked jobs that have not started yet.
  void startJob(int row, double lengthSeconds, double waitingSeconds);
  /// A progress report of `row`'s job at wall time `now`: its encoder reached `reachedSeconds`
  /// of output.
  void report(int row, double now, double reachedSeconds);
  /// The job of `row` ended, however: its whole length counts as done.
  void endJob(int row);
  /// The batch was halted at `now`.
  void pause(double now);
  /// The batch continues at `now`.
  void resume(double now);

  /// The time left of `row`'s job and of the batch.
  TimeLeft timeLeft(int row) const;
  /// The share of the batch done, in hundredths of a percent (0 to 10000).
  int32_t progress() const;

 private:
  struct Job {
    double length = 0;
    double reached = 0;            ///< output time of the latest report
    std::optional<double> lastAt;  ///< working time of the latest report
    std::optional<double> pace;    ///< smoothed output seconds per working second
    std::optional<double> left() const;
  };
  /// Wall time with the paused spans left out.
  double workingTime(double now) const;
  /// The pace of all running jobs together; nothing before any job's pace is known.
  std::optional<double> batchPace() const;

  std::map<int, Job> running_;
  double done_ = 0;     ///< the lengths of the jobs that ended
  double waiting_ = 0;  ///< the lengths of the jobs not started, as of the latest start
  double pausedTotal_ = 0;
  std::optional<double> pausedAt_;
  std::optional<double> carriedPace_;  ///< the pace of the latest job that ended with one
};
