#include <array>
#include <string_view>
#include <utility>

#include "conversion/settings_dialog.h"
#include "shell/command_table.h"
#include "shell/control_registry.h"
#include "shell/designed_skin.h"
#include "shell/edition.h"
#include "shell/main_window.h"
#include "shell/popup_menus.h"
#include "shell/properties_window.h"

namespace {

/// The skin forms of the two skinned windows.
constexpr std::string_view kMainForm = "ridorivurudevuvoz";
constexpr std::string_view kTrimForm = "cutter";

/// Skin elements that explain themselves when hovered, with their text numbers. Every other
/// element shows the greeting.
constexpr std::array<std::pair<std::string_view, int>, 25> kHoverTexts{{
    {"dvdopen", 1},       {"ifoopen", 2},     {"profiles", 3},       {"profilestext", 3},
    {"audio", 4},         {"subtitle", 5},    {"video_size", 6},     {"video_quality", 7},
    {"audio_quality", 8}, {"channels", 9},    {"play", 10},          {"pause", 11},
    {"stopplay", 12},     {"play_bar", 13},   {"play_time", 14},     {"chapter", 15},
    {"cutter", 16},       {"converter", 17},  {"stopconverter", 18}, {"browse", 19},
    {"open", 20},         {"openfolder", 21}, {"openfiles", 22},     {"remove", 23},
    {"clear", 24},
}};
constexpr int kGreetingHint = 25;

constexpr int kNoSelectionText = 30;

bool isImageButton(std::string_view control) {
  const ControlRow* row = findControl(control);
  return row != nullptr && row->kind == ControlKind::ImageButton;
}

bool isSeekBar(std::string_view element) {
  return element == "play_bar" || element == "cut_play_bar";
}

}  // namespace

void Tfm_main::setUpSkin() {
  ChosenSkin chosen = chooseSkin(paths_.folder + kSkinFileName, {kMainForm, kTrimForm});
  if (chosen.refusal) {
    seams_.prompter.error(problemText(*chosen.refusal) +
                          ". The window uses the skin it was built with.");
  }
  skin = std::move(chosen.skin);
  // Each form's elements have a model of their own: both forms hold a "play" and a "pause".
  for (auto [formName, model] : {std::pair{kMainForm, &ui}, std::pair{kTrimForm, &cutterUi}}) {
    const SkinForm* form = skin->form(formName);
    if (form == nullptr) continue;
    for (const SkinElementSpec& element : form->elements) {
      model->add(element.name);
      model->update(element.name, [&element](UiElement& shown) {
        shown.bounds = element.bounds;
        shown.text = element.look.text;
        shown.visible = element.look.visible;
        shown.position = 0;
      });
    }
  }
  // The fills grow from the rectangles the skin gives them.
  for (PositionFill* fill : {&convertFill, &player_->playFill}) {
    if (const UiElement* element = ui.find(fill->element)) fill->start = element->bounds;
  }
  if (const UiElement* element = cutterUi.find(player_->cutFill.element)) {
    player_->cutFill.start = element->bounds;
  }
}

void Tfm_main::Skin1Click(std::string_view element) {
  if (const std::optional<Command> command = commandFor(ClickSource::Skin, element)) {
    (this->**command)();
    return;
  }
  const PopupMenu* menu = popupMenuOpenedBy(element);
  if (menu == nullptr) return;
  if (menu->layoutSection.empty()) {
    // The DVD menu sits where the branded skins draw their DVD button.
    popUp(menu->name,
          editionFor(paths_.executableName).brand ? PopupOffset{85, 64} : PopupOffset{16, 54});
    return;
  }
  popUp(menu->name,
        layoutFile_ ? layoutFile_->popupOffset(menu->layoutSection) : PopupOffset{6, 64});
}

void Tfm_main::popUp(std::string_view menu, PopupOffset offset) {
  viewRequests.notify(ViewRequest{ViewRequest::Kind::PopUp, std::string(menu), offset});
}

void Tfm_main::Skin1MouseMove(std::string_view element) {
  int number = kGreetingHint;
  for (const auto& [name, text] : kHoverTexts) {
    if (name == element) number = text;
  }
  language_->text(number);
}

void Tfm_main::Skin1MouseDown(std::string_view element, MouseButton button) {
  picker.close();
  if (button == MouseButton::Left && isSeekBar(element)) player_->barPressed();
}

void Tfm_main::Skin1MouseUp(std::string_view element) {
  if (isSeekBar(element)) player_->barReleased(element);
}

void Tfm_main::Skin1ScrollTrack(std::string_view element, int position) {
  if (isSeekBar(element)) player_->barTracked(element, position);
}

void Tfm_main::bt_playClick() {
  player_->play();
}

void Tfm_main::bt_playstopClick() {
  player_->stop();
}

void Tfm_main::pauseClick() {
  player_->pauseToggle();
}

void Tfm_main::bt_backClick() {
  player_->previous();
}

void Tfm_main::bt_nextClick() {
  player_->next();
}

void Tfm_main::maincloseClick() {
  if (preview.active) player_->stop();
  Exit1Click();
}

void Tfm_main::Exit1Click() {
  viewRequests.notify(ViewRequest{ViewRequest::Kind::Close, {}, {}});
}

void Tfm_main::mainminClick() {
  viewRequests.notify(ViewRequest{ViewRequest::Kind::Minimise, {}, {}});
}

void Tfm_main::openClick() {
  const UiElement* edit = ui.find("ed_output");
  const std::string folder = edit != nullptr ? edit->text : batch.outputFolder;
  if (folder.empty()) return;
  if (!seams_.shell.openFolder(folder, WindowState::Maximised)) {
    seams_.prompter.error("The output folder " + folder + " could not be opened.");
  }
}

void Tfm_main::openProfilePicker() {
  if (refuseDuringBatch()) return;
  // The brand edition shows the picker where the preview panel is.
  if (!preview.active && editionFor(paths_.executableName).brand) {
    ui.update("pl_play", [](UiElement& element) { element.visible = false; });
  }
  picker.open(currentProfile.previousNumber);
}

void Tfm_main::controlMouseDown(std::string_view control) {
  if (control == "lv" || control == "pl_play" || isImageButton(control)) picker.close();
}

void Tfm_main::cutterClick() {
  if (preview.active) {
    seams_.prompter.warning(language_->text(kPreviewActiveText));
  } else if (batch.converting) {
    seams_.prompter.warning(language_->text(kConversionRunningText));
  }
}

void Tfm_main::bt_cutClick() {
  if (preview.active || batch.converting) {
    cutterClick();
    return;
  }
  viewRequests.notify(ViewRequest{ViewRequest::Kind::OpenTrimWindow, {}, {}});
}

void Tfm_main::trimPlayClick() {
  cutter_->playClick();
}

void Tfm_main::beginClick() {
  cutter_->beginClick();
}

void Tfm_main::endClick() {
  cutter_->endClick();
}

void Tfm_main::houClick() {
  cutter_->houClick();
}

void Tfm_main::qianClick() {
  cutter_->qianClick();
}

void Tfm_main::cutcloseClick() {
  player_->stop();
  viewRequests.notify(ViewRequest{ViewRequest::Kind::CloseTrimWindow, {}, {}});
}

void Tfm_main::Properties1Click() {
  if (lv.firstSelected() < 0) {
    seams_.prompter.information(language_->text(kNoSelectionText));
    return;
  }
  Tfm_info window;
  window.FormShow(lv);
  seams_.dialogs.showFields(std::string(Tfm_info::kCaption), window.groups);
}

void Tfm_main::Settings1Click() {
  Tfm_set dialog(batch);
  dialog.FormShow();
  const std::vector<std::string> items(kFinishActionItems.begin(), kFinishActionItems.end());
  const std::optional<int> chosen = seams_.dialogs.chooseOption(std::string(Tfm_set::kCaption),
                                                                std::string(Tfm_set::kGroupCaption),
                                                                items, dialog.rg_finishItemIndex);
  if (!chosen) {
    dialog.Button2Click();
    return;
  }
  dialog.rg_finishItemIndex = *chosen;
  dialog.Button1Click();
}

void Tfm_main::openWebPageOf(WebCommand command) {
  openWebPage(command, layoutFile_ ? *layoutFile_ : LayoutFile(paths_), product, paths_,
              seams_.shell);
}

void Tfm_main::Help1Click() {
  openWebPageOf(WebCommand::Help);
}

void Tfm_main::FeedbackandSupport1Click() {
  openWebPageOf(WebCommand::FeedbackAndSupport);
}

void Tfm_main::AboutOrvoVideoConverter1Click() {
  openWebPageOf(WebCommand::About);
}

void Tfm_main::bt_webClick() {
  openWebPageOf(WebCommand::Website);
}
