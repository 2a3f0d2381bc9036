/*
 * Command handlers that open the properties and settings dialogs and a web page from the main
 * window. Each reaches the user through the window's seams.
 */
#include "conversion/settings_dialog.h"
#include "shell/command_handlers.h"
#include "shell/main_window.h"
#include "shell/properties_window.h"

namespace {

constexpr int kNoSelectionText = 30;

}  // namespace

void showProperties(Tfm_main& window, CommandArgument) {
  const Seams& seams = window.seams();
  // A negative index means no row is selected; the prompter shows the kNoSelectionText message and
  // no dialog opens.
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
  const std::vector<OptionGroup> groups{
      {"rg_finish", std::string(Tfm_set::kGroupCaption),
       std::vector<std::string>(kFinishActionItems.begin(), kFinishActionItems.end()),
       dialog.rg_finishItemIndex, false},
      {"cb_jobs", std::string(Tfm_set::kFilesAtOnceCaption), Tfm_set::filesAtOnceItems(),
       dialog.cb_jobsItemIndex, true}};
  const std::optional<std::vector<int>> chosen =
      window.seams().dialogs.chooseOptions(std::string(Tfm_set::kCaption), groups);
  // A missing answer, or one without exactly one index per group, runs Button2Click and applies
  // none of the choices.
  if (!chosen || chosen->size() != groups.size()) {
    dialog.Button2Click();
    return;
  }
  // The indexes follow the order of groups: rg_finish first, cb_jobs second.
  dialog.rg_finishItemIndex = (*chosen)[0];
  dialog.cb_jobsItemIndex = (*chosen)[1];
  dialog.Button1Click();
}

void showWebPage(Tfm_main& window, CommandArgument page) {
  const std::optional<LayoutFile>& layout = window.layoutFile();
  // Without a loaded layout file, a LayoutFile built from the program paths stands in.
  openWebPage(std::get<WebCommand>(page), layout ? *layout : LayoutFile(window.paths()),
              window.product, window.paths(), window.seams().shell, window.seams().prompter);
}
