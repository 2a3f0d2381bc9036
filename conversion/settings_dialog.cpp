#include "conversion/settings_dialog.h"

#include <utility>

namespace {

bool namesItem(int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(kFinishActionItems.size());
}

}  // namespace

Tfm_set::Tfm_set(int32_t& finishAction, std::function<void()> refreshSizes)
    : finishAction_(finishAction), refreshSizes_(std::move(refreshSizes)) {}

void Tfm_set::FormShow() {
  rg_finishItemIndex = namesItem(finishAction_) ? finishAction_ : -1;
  visible = true;
}

void Tfm_set::Button1Click() {
  finishAction_ = namesItem(rg_finishItemIndex) ? rg_finishItemIndex : 0;
  if (refreshSizes_) refreshSizes_();
  visible = false;
}

void Tfm_set::Button2Click() {
  visible = false;
}
