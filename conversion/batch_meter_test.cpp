#include "conversion/batch_meter.h"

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
  BatchMeter meter;
  meter.startJob(0, c.length, c.waiting);
  for (const Step& step : c.steps) {
    switch (step.kind) {
      case Step::Report:
        meter.report(0, step.now, step.reached);
        break;
      case Step::Pause:
        meter.pause(step.now);
        break;
      case Step::Resume:
        meter.resume(step.now);
        break;
    }
  }
  return meter.timeLeft(0);
}

}  // namespace

TEST(BatchMeter, FollowsOneJobsScriptedProgress) {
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

TEST(BatchMeter, ASpeedSpikeMovesTheEstimateOnlyPartly) {
  BatchMeter meter;
  meter.startJob(0, 100, 0);
  meter.report(0, 0, 0);
  meter.report(0, 10, 10);  // 1×: 90 s left
  ASSERT_NEAR(*meter.timeLeft(0).job, 90, 1e-9);
  meter.report(0, 11, 20);  // one second at 10×
  const double afterSpike = *meter.timeLeft(0).job;
  // At the spike's own speed 80 s would take 8 s; at the old speed 80 s. The estimate lies
  // between.
  EXPECT_LT(afterSpike, 80);
  EXPECT_GT(afterSpike, 8);
  // Back to 1×: the estimate moves towards the steady figure again.
  meter.report(0, 12, 21);
  EXPECT_GT(*meter.timeLeft(0).job, afterSpike * 79 / 80);
}

// Catches a batch time left that counts one job's pace for several running at once, that
// forgets the waiting jobs, or that promises the batch sooner than its slowest running job.
TEST(BatchMeter, JobsRunningAtOnceAddTheirPaces) {
  BatchMeter meter;
  meter.startJob(0, 60, 160);
  meter.startJob(1, 60, 100);
  for (const int row : {0, 1}) meter.report(row, 0, 0);
  meter.report(0, 10, 20);  // 2×: 40 s of 60 s left, 20 s
  meter.report(1, 10, 10);  // 1×: 50 s left, 50 s
  const TimeLeft first = meter.timeLeft(0);
  EXPECT_NEAR(*first.job, 20, 1e-9);
  // 40 + 50 s of the running jobs and the 100 s waiting, at 3 output seconds a second.
  EXPECT_NEAR(*first.batch, 190.0 / 3, 1e-9);
  EXPECT_NEAR(*meter.timeLeft(1).job, 50, 1e-9);
  // With nothing waiting, the slow job alone sets the end.
  meter.startJob(2, 0, 0);
  meter.endJob(2);
  EXPECT_NEAR(*meter.timeLeft(1).batch, 50, 1e-9);
}

// Catches a batch time left that vanishes at every new job until its second report (the hint
// blinking between jobs), and a new job's own time left guessed before it is measured.
TEST(BatchMeter, ANewJobCountsAtThePaceOfTheJobsBeforeIt) {
  BatchMeter meter;
  meter.startJob(0, 10, 10);
  meter.report(0, 0, 0);
  meter.report(0, 5, 5);
  meter.endJob(0);
  meter.startJob(1, 10, 0);
  meter.report(1, 6, 0);
  const TimeLeft left = meter.timeLeft(1);
  EXPECT_FALSE(left.job);
  ASSERT_TRUE(left.batch);
  EXPECT_NEAR(*left.batch, 10, 1e-9);
  meter.startBatch();
  meter.startJob(0, 10, 0);
  meter.report(0, 7, 0);
  EXPECT_FALSE(meter.timeLeft(0).batch);
}

// Catches a bar that counts files instead of their lengths, that jumps back when a job ends,
// or that leaves out the waiting jobs.
TEST(BatchMeter, TheProgressIsWeightedByEachJobsLength) {
  BatchMeter meter;
  EXPECT_EQ(meter.progress(), 0);
  meter.startJob(0, 30, 70);  // a short job before a long one waiting
  meter.report(0, 0, 15);
  EXPECT_EQ(meter.progress(), 1500);
  meter.endJob(0);
  EXPECT_EQ(meter.progress(), 3000);
  meter.startJob(1, 70, 0);
  meter.report(1, 1, 35);
  EXPECT_EQ(meter.progress(), 6500);
  meter.report(1, 2, 80);  // past its length: counted as whole
  EXPECT_EQ(meter.progress(), 10000);
}
