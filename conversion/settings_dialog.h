#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "conversion/batch_state.h"

/// Items of the radio group `rg_finish`, in the order of the finish-action numbers.
inline constexpr std::array<std::string_view, 3> kFinishActionItems = {
    "Do nothing after conversion finished",
    "Open the target folder after conversion finished",
    "Automatically shutdown after conversion finished",
};

/// The finish-action dialog "Settings" as a model: the view shows `rg_finish` with
/// `kFinishActionItems` and the selected item, and forwards its buttons.
class Tfm_set {
 public:
  static constexpr std::string_view kCaption = "Settings";
  static constexpr std::string_view kGroupCaption = "Output Settings";

  /// The dialog shows and stores the finish action of `batch`, which must outlive it.
  explicit Tfm_set(BatchState& batch);

  /// Index of the selected item of `rg_finish`; -1 when none is selected.
  int rg_finishItemIndex = -1;
  /// Whether the dialog is shown.
  bool visible = false;

  /// Shows the dialog with the item of the current finish action selected; a finish action
  /// that names no item selects none.
  void FormShow();
  /// "OK": stores the selected item as the finish action ("do nothing" when none is
  /// selected), which the batch tells its observers also when it is the same, and closes.
  void Button1Click();
  /// "Cancel": closes without change.
  void Button2Click();

 private:
  BatchState& batch_;
};
