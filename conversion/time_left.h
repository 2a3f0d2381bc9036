#pragma once

#include <optional>

/// The time left of the running job and of the whole batch, in seconds; nothing while unknown.
struct TimeLeft {
  std::optional<double> job;
  std::optional<double> batch;
};

/// Estimates the time left from a job's progress reports. The rate of progress (output seconds
/// per second of wall time) between two reports is smoothed with an exponential moving average,
/// so that one fast or slow stretch moves the estimate only partly. Wall times are given by the
/// caller, so the estimator reads no clock; time spent paused does not count.
class TimeLeftEstimator {
 public:
  /// A new job of `lengthSeconds` starts; `waitingSeconds` is the length of the checked jobs
  /// still waiting after it. The rate is measured between the job's reports only, so the
  /// encoder's start-up never counts as slow progress.
  void startJob(double lengthSeconds, double waitingSeconds);
  /// A progress report at wall time `now`: the encoder reached `reachedSeconds` of output.
  void report(double now, double reachedSeconds);
  /// The job was halted at `now`.
  void pause(double now);
  /// The job continues at `now`.
  void resume(double now);

  /// Known from the job's second report on.
  TimeLeft timeLeft() const;

 private:
  /// Wall time with the paused spans left out.
  double workingTime(double now) const;

  double length_ = 0;
  double waiting_ = 0;
  double pausedTotal_ = 0;
  std::optional<double> pausedAt_;
  std::optional<double> lastTime_;  ///< working time of the latest report
  double lastReached_ = 0;          ///< output time of the latest report
  std::optional<double> rate_;      ///< smoothed output seconds per working second
};
