#pragma once

#include <string_view>
#include <vector>

#include "conversion/job_list.h"
#include "platform/dialogs.h"

/// The media properties window: what the probe found out about the first selected job, in
/// nine read-only boxes of three groups.
struct Tfm_info {
  static constexpr std::string_view kCaption = "Properties-test";

  std::vector<FieldGroup> groups;

  /// Fills the boxes from the first selected job's probe result, texts copied unchanged; the
  /// boxes stay empty when no job is selected.
  void FormShow(const JobList& lv);
};
