#pragma once

#include <expected>

#include "model/problem.h"
#include "profiles/current_profile.h"
#include "profiles/quality_lists.h"

/// A profile loaded from the staged profiles.pop by the selection routine, with the lists and
/// picks of a profile chosen for the first time (nothing remembered).
struct ShippedProfile {
  CurrentProfile profile;
  QualityBoxes boxes;
  std::expected<void, Problem> loaded;  ///< why the record could not be read, when it could not
};

ShippedProfile loadShippedProfile(int number);
