#include "conversion/time_left.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// One step of a scripted job: a progress report, a pause or a resume at a wall time.
struct Step {
  enum Kind { Report, Pause, Resume } kind;
  double now;
  double reached = 0;
};

struct Case {
  const char* name;
  double length;
  double waiting;
  std::vector<Step> steps;
  std::optional<double> job;  ///< expected after the last step; nothing = unknown
  std::optional<double> batch;
};

TimeLeft run(const Case& c) {
  TimeLeftEstimator estimator;
  estimator.startJob(c.length, c.waiting);
  for (const Step& step : c.steps) {
    switch (step.kind) {
      case Step::Report:
        estimator.report(step.now, step.reached);
        break;
      case Step::Pause:
        estimator.pause(step.now);
        break;
      case Step::Resume:
        estimator.resume(step.now);
        break;
    }
  }
  return estimator.timeLeft();
}

}  // namespace

TEST(TimeLeftEstimator, FollowsScriptedProgress) {
  using S = Step;
  const Case cases[] = {
      {"nothing reported yet", 60, 0, {}, std::nullopt, std::nullopt},
      {"one report is not enough", 60, 30, {{S::Report, 1, 2}}, std::nullopt, std::nullopt},
      // 2 output seconds per wall second: 50 s left of the job take 25 s.
      {"steady speed is exact",
       60,
       0,
       {{S::Report, 1, 2}, {S::Report, 2, 4}, {S::Report, 3, 6}, {S::Report, 5, 10}},
       25.0,
       25.0},
      // The batch adds the waiting jobs' 40 s at the same rate.
      {"batch counts waiting jobs", 60, 40, {{S::Report, 1, 2}, {S::Report, 5, 10}}, 25.0, 45.0},
      // A trimmed job of 20 s at 1× with 8 s done: 12 s left.
      {"trimmed length", 20, 0, {{S::Report, 0, 0}, {S::Report, 8, 8}}, 12.0, 12.0},
      // 10 s paused between two reports: the rate stays 1× instead of dropping.
      {"paused time does not count",
       60,
       0,
       {{S::Report, 0, 0},
        {S::Report, 10, 10},
        {S::Pause, 10},
        {S::Resume, 20},
        {S::Report, 30, 20}},
       40.0,
       40.0},
      {"a report while paused counts no pause",
       60,
       0,
       {{S::Report, 0, 0},
        {S::Report, 10, 10},
        {S::Pause, 10},
        {S::Report, 15, 10},
        {S::Resume, 20},
        {S::Report, 30, 20}},
       40.0,
       40.0},
      {"a job past its length has nothing left",
       10,
       5,
       {{S::Report, 0, 0}, {S::Report, 11, 11}},
       0.0,
       5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TimeLeft left = run(c);
    ASSERT_EQ(left.job.has_value(), c.job.has_value());
    ASSERT_EQ(left.batch.has_value(), c.batch.has_value());
    if (c.job) {
      EXPECT_NEAR(*left.job, *c.job, 1e-9);
    }
    if (c.batch) {
      EXPECT_NEAR(*left.batch, *c.batch, 1e-9);
    }
  }
}

TEST(TimeLeftEstimator, ASpeedSpikeMovesTheEstimateOnlyPartly) {
  TimeLeftEstimator estimator;
  estimator.startJob(100, 0);
  estimator.report(0, 0);
  estimator.report(10, 10);  // 1×: 90 s left
  ASSERT_NEAR(*estimator.timeLeft().job, 90, 1e-9);
  estimator.report(11, 20);  // one second at 10×
  const double afterSpike = *estimator.timeLeft().job;
  // At the spike's own speed 80 s would take 8 s; at the old speed 80 s. The estimate lies
  // between.
  EXPECT_LT(afterSpike, 80);
  EXPECT_GT(afterSpike, 8);
  // Back to 1×: the estimate moves towards the steady figure again.
  estimator.report(12, 21);
  EXPECT_GT(*estimator.timeLeft().job, afterSpike * 79 / 80);
}

TEST(TimeLeftEstimator, ANewJobStartsUnknown) {
  TimeLeftEstimator estimator;
  estimator.startJob(10, 10);
  estimator.report(0, 0);
  estimator.report(5, 5);
  ASSERT_TRUE(estimator.timeLeft().job);
  estimator.startJob(10, 0);
  EXPECT_FALSE(estimator.timeLeft().job);
  EXPECT_FALSE(estimator.timeLeft().batch);
  estimator.report(6, 0);
  EXPECT_FALSE(estimator.timeLeft().job);
}
