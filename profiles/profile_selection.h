#pragma once

#include <expected>
#include <functional>
#include <string>
#include <vector>

#include "model/problem.h"
#include "profiles/current_profile.h"
#include "profiles/quality_lists.h"
#include "profiles/quality_store.h"

/// What the selection routine asks of the window around it. Every member may be empty.
struct SelectionHooks {
  /// Shows the highlighted category's icon in `im_mainico`; fails when its bitmap cannot be
  /// loaded.
  std::function<std::expected<void, Problem>()> showCategoryIcon;
  /// Writes the display name into the skin text element "profilestext" and repaints it.
  std::function<void(const std::string& displayName)> showProfileText;
  /// Recomputes the estimated output size of every row of the job list.
  std::function<void()> refreshEstimates;
};

/// How a selection went.
struct SelectionOutcome {
  /// Why it stopped, naming the file, when profiles.pop could not be read: the selection
  /// stopped after saving the picks of the profile being left, with the number and display
  /// name already changed and the lists, encoder arguments and previous number as they were.
  std::expected<void, Problem> done;
  std::vector<Problem> warnings;  ///< problems that did not stop it (icon, store writes)
};

/// Everything a selection works on.
struct SelectionState {
  CurrentProfile& profile;
  QualityBoxes& boxes;
  QualityStore& store;
};

/// Selects profile `number`: sets the number, shows the category icon and the display name,
/// saves the picks of the profile being left, reads the new record from `programFolder` +
/// "profiles.pop" into the lists and the encoder arguments, restores the new profile's picks,
/// makes it the loaded profile and refreshes the estimates. A record cut short by the end of
/// the file hands on only the lines that exist.
[[nodiscard]] SelectionOutcome selectProfile(int number, SelectionState state,
                                             const std::string& programFolder,
                                             const SelectionHooks& hooks = {});

/// The profile to select at start-up: the remembered number when it names a profile,
/// otherwise the edition's default profile.
int startupProfileNumber(int rememberedNumber, int editionDefault);
