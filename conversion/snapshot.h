#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "conversion/intputrec.h"
#include "conversion/job_list.h"
#include "conversion/output_name.h"
#include "model/problem.h"
#include "profiles/current_profile.h"
#include "profiles/quality_selection.h"

/// What a still image is made from: the previewed row, the time of the picture the preview
/// shows and the output folder (absolute, ending in '/').
struct SnapshotInputs {
  const intputrec& current;  ///< the record as it stands: encoder path and working folder
  const JobList& list;
  const CurrentProfile& profile;
  const QualitySelection& quality;
  int row;
  std::string_view shownTime;  ///< as the encoder reads a time, e.g. "4.480" (seconds)
  std::string_view folder;
};

/// The record of a still image of `inputs.row` at the shown time, written as a BMP named after
/// the row's title the way converted files are ("clip.bmp", then "clip_1.bmp" …), its name
/// claimed through `namer`. The image writer takes the name as it stands: a '%' in it is no
/// pattern. Fails, with the reason, when no name can be had.
[[nodiscard]] std::expected<intputrec, Problem> planSnapshot(const SnapshotInputs& inputs,
                                                             OutputNamer& namer);
