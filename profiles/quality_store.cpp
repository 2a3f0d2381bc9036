/*
 * Saves and restores the picks of the four lists per profile number, in a file section named by
 * that number, with one key per list taken from a shared key table. Without a file, saving does
 * nothing and restoring falls back to the defaults.
 */
#include "profiles/quality_store.h"

#include <array>
#include <vector>

#include "profiles/catalogue.h"

namespace {

/// One remembered pick: its key, the list it belongs to, its default (-1: the profile's
/// default size index) and whether audio-only profiles skip it.
struct StoreKey {
  std::string_view name;
  // A member pointer, so one loop reads or writes each list through boxes.*list.
  ChoiceList QualityBoxes::*list;
  int defaultPick;
  bool videoOnly;
};

constexpr int kCatalogueDefault = -1;

constexpr std::array<StoreKey, 4> kStoreKeys{{
    {"size", &QualityBoxes::cb_size, kCatalogueDefault, true},
    {"video bitrate", &QualityBoxes::cb_videobitrate, 2, true},
    {"audio bitrate", &QualityBoxes::cb_audiobitrate, 2, false},
    {"Channel", &QualityBoxes::cb_channel, 1, false},
}};

bool usesKey(int number, const StoreKey& key) {
  // Audio-only profiles skip the size and video keys, which are marked video-only.
  return !key.videoOnly || !isAudioOnly(number);
}

int defaultPickOf(const ProfileEntry& profile, const StoreKey& key) {
  return key.defaultPick == kCatalogueDefault ? profile.defaultSizeIndex : key.defaultPick;
}

}  // namespace

QualityStore::QualityStore(std::string path) : file_(IniFile(std::move(path))) {}

QualityStore QualityStore::defaultsOnly() {
  return QualityStore();
}

std::string QualityStore::path() const {
  return file_ ? file_->path() : std::string();
}

std::expected<void, Problem> QualityStore::savePicks(int number, const QualityBoxes& boxes) {
  if (!file_ || !isProfile(number)) return {};
  std::vector<IniEntry> entries;
  for (const StoreKey& key : kStoreKeys) {
    const ChoiceList& list = boxes.*key.list;
    // Lists with no pick (-1) are not written, and when no list has a pick, no section is written
    // at all, yet the save still counts as done.
    if (usesKey(number, key) && list.pick >= 0) {
      entries.push_back({key.name, std::to_string(list.pick)});
    }
  }
  if (entries.empty() || file_->writeEntries(std::to_string(number), entries)) return {};
  return std::unexpected(Problem{file_->path(), "cannot save the quality picks"});
}

void QualityStore::restorePicks(int number, QualityBoxes& boxes) const {
  const ProfileEntry* profile = findProfile(number);
  if (profile == nullptr) return;
  const std::string section = std::to_string(number);
  for (const StoreKey& key : kStoreKeys) {
    if (!usesKey(number, key)) continue;
    ChoiceList& list = boxes.*key.list;
    const int fallback = defaultPickOf(*profile, key);
    const int remembered = file_ ? file_->readInteger(section, key.name, fallback) : fallback;
    // Falls back from the remembered index to the default, then to the first entry or -1; for
    // example, a remembered 7 on the five-entry video list becomes 2.
    if (list.holds(remembered)) {
      list.pick = remembered;
    } else if (list.holds(fallback)) {
      list.pick = fallback;
    } else {
      list.pick = list.items.empty() ? -1 : 0;
    }
  }
}
