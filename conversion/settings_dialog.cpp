/*
 * Links the settings dialog to the batch. FormShow copies the batch's finish action and files at
 * once into the two selected indices and shows the dialog. Button1Click checks both indices,
 * writes them back and hides the dialog. Button2Click only hides it.
 */
#include "conversion/settings_dialog.h"

#include <algorithm>

namespace {

// True only for 0, 1 or 2, the indices of the three finish-action items.
bool namesItem(int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(kFinishActionItems.size());
}

}  // namespace

Tfm_set::Tfm_set(BatchState& batch) : batch_(batch) {}

std::vector<std::string> Tfm_set::filesAtOnceItems() {
  std::vector<std::string> items{"Automatic"};
  for (int count = 1; count <= kMostFilesAtOnce; ++count) items.push_back(std::to_string(count));
  return items;
}

void Tfm_set::FormShow() {
  rg_finishItemIndex = namesItem(batch_.finishAction) ? batch_.finishAction : -1;
  // A negative count selects index 1, and a count above the items selects the last, so 40 selects
  // 16; 0 keeps "Automatic".
  cb_jobsItemIndex = batch_.filesAtOnce < 0 ? 1 : std::min(batch_.filesAtOnce, kMostFilesAtOnce);
  visible = true;
}

void Tfm_set::Button1Click() {
  // An index outside the items, such as -1 or 3, stores 0.
  batch_.setFinishAction(namesItem(rg_finishItemIndex) ? rg_finishItemIndex : 0);
  batch_.setFilesAtOnce(std::clamp(cb_jobsItemIndex, 0, kMostFilesAtOnce));
  visible = false;
}

void Tfm_set::Button2Click() {
  visible = false;
}
