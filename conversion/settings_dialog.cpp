#include "conversion/settings_dialog.h"

namespace {

bool namesItem(int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(kFinishActionItems.size());
}

}  // namespace

Tfm_set::Tfm_set(BatchState& batch) : batch_(batch) {}

void Tfm_set::FormShow() {
  rg_finishItemIndex = namesItem(batch_.finishAction) ? batch_.finishAction : -1;
  visible = true;
}

void Tfm_set::Button1Click() {
  batch_.setFinishAction(namesItem(rg_finishItemIndex) ? rg_finishItemIndex : 0);
  visible = false;
}

void Tfm_set::Button2Click() {
  visible = false;
}
