#pragma once

#include <string>

#include "profiles/current_profile.h"
#include "profiles/quality_lists.h"

/// A profile loaded from the staged profiles.pop by the selection routine, with the lists and
/// picks of a profile chosen for the first time (nothing remembered).
struct ShippedProfile {
  CurrentProfile profile;
  QualityBoxes boxes;
  std::string error;  ///< why the record could not be read; empty when it was
};

ShippedProfile loadShippedProfile(int number);
