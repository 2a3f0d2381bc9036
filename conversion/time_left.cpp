#include "conversion/time_left.h"

#include <algorithm>

namespace {

/// The weight of the newest rate in the moving average: a sudden change shows at this share
/// at first and fades in over the following reports.
constexpr double kNewRateWeight = 0.2;

}  // namespace

void TimeLeftEstimator::startJob(double lengthSeconds, double waitingSeconds) {
  *this = TimeLeftEstimator{};
  length_ = lengthSeconds;
  waiting_ = waitingSeconds;
}

double TimeLeftEstimator::workingTime(double now) const {
  const double paused = pausedTotal_ + (pausedAt_ ? now - *pausedAt_ : 0);
  return now - paused;
}

void TimeLeftEstimator::report(double now, double reachedSeconds) {
  const double time = workingTime(now);
  if (lastTime_ && time > *lastTime_ && reachedSeconds >= lastReached_) {
    const double rate = (reachedSeconds - lastReached_) / (time - *lastTime_);
    rate_ = rate_ ? kNewRateWeight * rate + (1 - kNewRateWeight) * *rate_ : rate;
  }
  lastTime_ = time;
  lastReached_ = reachedSeconds;
}

void TimeLeftEstimator::pause(double now) {
  if (!pausedAt_) pausedAt_ = now;
}

void TimeLeftEstimator::resume(double now) {
  if (!pausedAt_) return;
  pausedTotal_ += now - *pausedAt_;
  pausedAt_.reset();
}

TimeLeft TimeLeftEstimator::timeLeft() const {
  if (!rate_ || *rate_ <= 0) return {};
  const double job = std::max(0.0, length_ - lastReached_) / *rate_;
  return TimeLeft{job, job + waiting_ / *rate_};
}
