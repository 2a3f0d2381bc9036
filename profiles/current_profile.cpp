/*
 * Derives the selected profile's output extension from its stored display name.
 */
#include "profiles/current_profile.h"

#include "profiles/catalogue.h"

std::string CurrentProfile::extension() const {
  return profileExtension(displayName);
}
