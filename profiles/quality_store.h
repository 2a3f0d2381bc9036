#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "model/problem.h"
#include "platform/ini_file.h"
#include "profiles/quality_lists.h"

/// The per-profile memory of the quality picks: one INI section per profile number ("1" to
/// "131") holding item indexes under "size", "video bitrate", "audio bitrate" and "Channel".
/// Audio-only profiles use only the last two keys; numbers without a profile have no section.
class QualityStore {
 public:
  /// A store kept in the INI file at `path`.
  explicit QualityStore(std::string path);

  /// A store that remembers nothing: restoring gives every profile its default picks and
  /// saving writes nothing. For callers that must not touch the user's store.
  static QualityStore defaultsOnly();

  /// Where the store lives, empty for a defaults-only store.
  std::string path() const;

  /// Writes the picks of the lists under profile `number`. Fillers, 0 and lists without a
  /// pick write nothing. Fails, naming the store's file, when it could not be written.
  [[nodiscard]] std::expected<void, Problem> savePicks(int number, const QualityBoxes& boxes);

  /// Picks the remembered entries of profile `number` in the lists it uses. A missing or
  /// unreadable value gives the default ("size": the profile's default size index, "video
  /// bitrate" and "audio bitrate": 2, "Channel": 1); a remembered index that the rebuilt list
  /// does not hold falls back to the default, and to the first entry when even that is
  /// missing. Fillers and 0 change nothing.
  void restorePicks(int number, QualityBoxes& boxes) const;

 private:
  QualityStore() = default;
  std::optional<IniFile> file_;
};
