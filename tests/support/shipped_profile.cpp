/*
 * Loads one shipped profile through the program's own selection routine with only the default
 * quality store, so no remembered choice affects the picks.
 */
#include "tests/support/shipped_profile.h"

#include "profiles/profile_selection.h"
#include "profiles/quality_store.h"
#include "tests/support/test_env.h"

ShippedProfile loadShippedProfile(int number) {
  ShippedProfile shipped;
  QualityStore store = QualityStore::defaultsOnly();
  const SelectionOutcome result = selectProfile(
      number, SelectionState{shipped.profile, shipped.boxes, store}, stagedProgramFolder());
  shipped.loaded = result.done;
  return shipped;
}
