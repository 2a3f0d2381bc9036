#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/intputrec.h"
#include "conversion/job_list.h"
#include "conversion/original_info.h"
#include "model/problem.h"
#include "profiles/current_profile.h"
#include "profiles/quality_selection.h"

/// Everything one job is built from: the row's probed properties and time window, the profile
/// and the picks of the four quality lists.
struct JobInputs {
  const Toriginalinfo& info;
  const TimeWindow& window;
  const CurrentProfile& profile;
  const QualitySelection& quality;
};

/// The outcome of filling a record: the filled record, or why no run may start.
using JobRecordResult = std::expected<intputrec, Problem>;

/// A copy of `current` with every field but `exefile` and `workdir` rewritten for the job
/// `inputs` describes, writing to `outfile`. Fails when the frame size gives no usable aspect
/// ratio or a quality that the options need is not picked; no run may start then.
[[nodiscard]] JobRecordResult fillJobRecord(const intputrec& current, const JobInputs& inputs,
                                            std::string_view outfile);

/// The predicted total bit rate of a job's output in kbit/s: the disc presets' fixed totals, or
/// a video share plus an audio share (for lossless audio, the approximate rate of the source's
/// samples and channels). A size without a readable height, a quality that is not
/// picked or a probed rate that is not a number contributes 0.
int64_t bitRateEstimate(const Toriginalinfo& info, const CurrentProfile& profile,
                        const QualitySelection& quality);

/// The output size predicted for `kbitPerSecond` over `seconds`, in MB with two decimals and
/// "MB" appended: 1628 kbit/s for 90 s gives "17.47MB".
std::string outputSizeText(int64_t kbitPerSecond, int64_t seconds);

/// The "Output Size" text of a job with these probed properties: the estimate over its length,
/// with "~" in front for lossless audio, whose size depends on the sound itself.
std::string estimatedOutputSize(const Toriginalinfo& info, const CurrentProfile& profile,
                                const QualitySelection& quality);

/// Rewrites the "Output Size" cell of every row of `list` from its probed properties; nothing
/// else of the list changes, and only cells whose text changes are reported.
void refreshOutputSizes(JobList& list, const CurrentProfile& profile,
                        const QualitySelection& quality);
