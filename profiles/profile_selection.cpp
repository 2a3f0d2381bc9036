#include "profiles/profile_selection.h"

#include "profiles/audio_coding.h"
#include "profiles/catalogue.h"
#include "profiles/profile_record.h"

SelectionOutcome selectProfile(int number, SelectionState state, const std::string& programFolder,
                               const SelectionHooks& hooks) {
  SelectionOutcome result;
  CurrentProfile& profile = state.profile;
  profile.number = number;
  // A missing icon is only cosmetic: the rest of the selection still has to run, or the
  // number would name one profile while the lists and arguments belong to another.
  if (hooks.showCategoryIcon) {
    if (std::expected<void, Problem> shown = hooks.showCategoryIcon(); !shown) {
      result.warnings.push_back(std::move(shown.error()));
    }
  }
  if (const std::optional<std::string_view> name = displayNameOf(number)) {
    profile.displayName = *name;
  }
  if (hooks.showProfileText) hooks.showProfileText(profile.displayName);

  if (std::expected<void, Problem> saved =
          state.store.savePicks(profile.previousNumber, state.boxes);
      !saved) {
    result.warnings.push_back(std::move(saved.error()));
  }

  const ProfileRecordResult record = readProfileRecord(programFolder + "profiles.pop", number);
  if (!record) {
    result.done = std::unexpected(record.error());
    return result;
  }
  const std::string extension = profile.extension();
  if (record->sizeList) {
    fillSizeList(state.boxes, number, extension, *record->sizeList);
  }
  if (record->videoRates) {
    applyVideoRateList(state.boxes, profile.videoRates, number, extension, *record->videoRates);
  }
  if (record->encoderArgs) profile.encoderArgs = *record->encoderArgs;
  // Lossless encoders keep every sample whatever bit rate is asked, so the list would change
  // nothing.
  if (audioCodingOf(profile.encoderArgs) == AudioCoding::lossless) {
    state.boxes.cb_audiobitrate.enabled = false;
  }

  state.store.restorePicks(number, state.boxes);
  state.boxes.reportAll();
  profile.previousNumber = number;
  if (hooks.refreshEstimates) hooks.refreshEstimates();
  return result;
}

int startupProfileNumber(int rememberedNumber, int editionDefault) {
  return isProfile(rememberedNumber) ? rememberedNumber : editionDefault;
}
