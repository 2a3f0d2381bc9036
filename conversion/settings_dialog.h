#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/batch_state.h"

/// Items of the radio group `rg_finish`, in the order of the finish-action numbers.
inline constexpr std::array<std::string_view, 3> kFinishActionItems = {
    "Do nothing after conversion finished",
    "Open the target folder after conversion finished",
    "Automatically shutdown after conversion finished",
};

/// The most files at once the settings dialog offers by number.
inline constexpr int kMostFilesAtOnce = 16;

/// The dialog "Settings" as a model: the view shows `rg_finish` with `kFinishActionItems` and
/// the drop-down list `cb_jobs` with `filesAtOnceItems()`, each with its selected item, and
/// forwards its buttons.
class Tfm_set {
 public:
  static constexpr std::string_view kCaption = "Settings";
  static constexpr std::string_view kGroupCaption = "Output Settings";
  static constexpr std::string_view kFilesAtOnceCaption = "Files at once";

  /// The dialog shows and stores the finish action and the files at once of `batch`, which
  /// must outlive it.
  explicit Tfm_set(BatchState& batch);

  /// The items of `cb_jobs`: "Automatic" (one per processor core), then 1 to
  /// kMostFilesAtOnce; an item's index is the count it stores.
  static std::vector<std::string> filesAtOnceItems();

  /// Index of the selected item of `rg_finish`; -1 when none is selected.
  int rg_finishItemIndex = -1;
  /// Index of the selected item of `cb_jobs`.
  int cb_jobsItemIndex = 1;
  /// Whether the dialog is shown.
  bool visible = false;

  /// Shows the dialog with the items of the current finish action and files at once
  /// selected; a finish action that names no item selects none, a count beyond the items
  /// selects the last.
  void FormShow();
  /// "OK": stores the selected items as the finish action ("do nothing" when none is
  /// selected), which the batch tells its observers also when it is the same, and as the files
  /// at once, and closes.
  void Button1Click();
  /// "Cancel": closes without change.
  void Button2Click();

 private:
  BatchState& batch_;
};
