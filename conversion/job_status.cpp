#include "conversion/job_status.h"

#include <array>
#include <cstddef>

namespace {

/// The names in the order of the statuses.
constexpr std::array<std::string_view, 8> kNames{"Waiting", "Running", "Paused",  "Finish",
                                                 "Error",   "Stop",    "Skipped", "Refused"};
static_assert(static_cast<size_t>(JobStatus::Refused) + 1 == kNames.size());

}  // namespace

std::string_view jobStatusName(JobStatus status) {
  return kNames[static_cast<size_t>(status)];
}
