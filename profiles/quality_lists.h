#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/observers.h"
#include "profiles/quality_selection.h"

/// Which of the four lists a user action is about.
enum class QualityList { size, video, audio, channel };

/// One pick-only drop-down list: its entries, the picked entry and whether the user may
/// change it.
struct ChoiceList {
  std::vector<std::string> items;
  int pick = -1;  ///< index into `items`, -1 when nothing is picked
  bool enabled = true;

  /// Whether `index` names an entry.
  bool holds(int index) const { return index >= 0 && index < static_cast<int>(items.size()); }
  /// Text of the picked entry, empty when nothing is picked.
  std::string pickedText() const;
  /// Index of the first entry with this text, -1 when absent.
  int indexOf(std::string_view text) const;
  /// Removes every entry with this text; a removed picked entry leaves nothing picked and a
  /// pick behind a removed entry moves with its entry.
  void remove(std::string_view text);
  /// Empties the list and drops the pick.
  void clear();
};

/// The five quality entries from "Higher Quality" to "Lower Quality", nothing picked.
ChoiceList fixedQualityList();

/// The four quality lists of the main window, their state from creation on, and their change
/// handlers. Programmatic picks (filling, restoring) do not run the change handlers; picks made
/// by the user go through `pickByUser`, which does. Whoever changes a list's items, pick or
/// enabled state reports it through `report`, so the observers hear every change.
struct QualityBoxes {
  ChoiceList cb_size{};
  ChoiceList cb_videobitrate = fixedQualityList();
  ChoiceList cb_audiobitrate = fixedQualityList();
  ChoiceList cb_channel{{"Mono", "Stereo"}, 1};

  /// Called by the change handlers of the size, video and audio lists: the owner refreshes
  /// the estimated output sizes here. May be empty.
  std::function<void()> onQualityChange;

  /// Listeners told which list changed (items, pick or enabled state).
  Observers<QualityList> observers;
  /// Tells the observers that `which` changed; `reportAll` tells them of all four.
  void report(QualityList which) const { observers.notify(which); }
  void reportAll() const;

  /// The list a user action names.
  ChoiceList& list(QualityList which);
  const ChoiceList& list(QualityList which) const;

  /// The user picked entry `index` of a list: ignored when the list is disabled or has no
  /// such entry; otherwise the pick changes and the list's change handler runs (the channel
  /// list has none). Returns whether the pick changed.
  bool pickByUser(QualityList which, int index);

  /// Picks entry `index` of a list without running its change handler (a pick made by the
  /// program, not by the user), whether or not the list is enabled. False, changing nothing,
  /// when the list has no such entry.
  bool pick(QualityList which, int index);

  void cb_sizeChange();
  void cb_videobitrateChange();
  void cb_audiobitrateChange();
};

/// Splits a size list or video rate list line into its items: items are separated by single
/// spaces, an empty item (doubled or leading space) ends the list, and a final item of fewer
/// than two characters is dropped, so "*" yields no item.
std::vector<std::string> splitListLine(std::string_view line);

/// Rebuilds `cb_size` for profile `number` from its size list line. `extension` is the
/// current profile's extension (taken from its display name).
void fillSizeList(QualityBoxes& boxes, int number, std::string_view extension,
                  std::string_view sizeLine);

/// Settles the added entries and enabled states for profile `number` and stores the rate
/// line's values into `videoRates`: the first value (lowest quality) in entry 4, the fifth in
/// entry 0. Values past the fifth are ignored; entries the line does not reach keep their
/// previous text. "*" with a single-entry size list makes a profile without video.
void applyVideoRateList(QualityBoxes& boxes, std::array<std::string, 5>& videoRates, int number,
                        std::string_view extension, std::string_view rateLine);

/// The picks reduced to what the command line and the estimate read.
QualitySelection selectionOf(const QualityBoxes& boxes);
