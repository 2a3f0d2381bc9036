#include "conversion/settings_dialog.h"
#include "shell/command_handlers.h"
#include "shell/main_window.h"
#include "shell/properties_window.h"

namespace {

constexpr int kNoSelectionText = 30;

}  // namespace

void showProperties(Tfm_main& window, CommandArgument) {
  const Seams& seams = window.seams();
  if (window.lv.firstSelected() < 0) {
    seams.prompter.information(window.texts().text(kNoSelectionText));
    return;
  }
  Tfm_info properties;
  properties.FormShow(window.lv);
  seams.dialogs.showFields(std::string(Tfm_info::kCaption), properties.groups);
}

void showSettings(Tfm_main& window, CommandArgument) {
  Tfm_set dialog(window.batch);
  dialog.FormShow();
  const std::vector<std::string> items(kFinishActionItems.begin(), kFinishActionItems.end());
  const std::optional<int> chosen = window.seams().dialogs.chooseOption(
      std::string(Tfm_set::kCaption), std::string(Tfm_set::kGroupCaption), items,
      dialog.rg_finishItemIndex);
  if (!chosen) {
    dialog.Button2Click();
    return;
  }
  dialog.rg_finishItemIndex = *chosen;
  dialog.Button1Click();
}

void showWebPage(Tfm_main& window, CommandArgument page) {
  const std::optional<LayoutFile>& layout = window.layoutFile();
  openWebPage(std::get<WebCommand>(page), layout ? *layout : LayoutFile(window.paths()),
              window.product, window.paths(), window.seams().shell);
}
