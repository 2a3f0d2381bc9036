/*
 * Loads the skin for the main and trim windows and routes skin element events. setUpSkin picks the
 * skin file. On refusal it shows an error and uses the skin it got back. It copies each element's
 * bounds, text and visibility into that form's model, then takes each fill's start rectangle from
 * those models, so fills must not be drawn before it runs. A skin click goes to the command table
 * first, then to a popup menu. Hovering shows a help text by number. Mouse and scroll events on
 * the two seek bars go to the player, and presses elsewhere close the picker.
 */
#include <array>
#include <string_view>
#include <utility>

#include "shell/command_table.h"
#include "shell/control_registry.h"
#include "shell/designed_skin.h"
#include "shell/edition.h"
#include "shell/main_window.h"
#include "shell/popup_menus.h"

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

// A name missing from the control registry counts as no image button.
bool isImageButton(std::string_view control) {
  const ControlRow* row = findControl(control);
  return row != nullptr && row->kind == ControlKind::ImageButton;
}

// Names are compared exactly; these two bars are in different forms' models.
bool isSeekBar(std::string_view element) {
  return element == "play_bar" || element == "cut_play_bar";
}

}  // namespace

void Tfm_main::setUpSkin() {
  ChosenSkin chosen = chooseSkin(paths_.folder + kSkinFileName, {kMainForm, kTrimForm});
  // A refusal is reported, but setup goes on with the skin chooseSkin returned.
  if (chosen.refusal) {
    seams_.prompter.error(problemText(*chosen.refusal) +
                          ". The window uses the skin it was built with.");
  }
  skin = std::move(chosen.skin);
  // Each form's elements have a model of their own: both forms hold a "play" and a "pause".
  for (auto [formName, model] : {std::pair{kMainForm, &ui}, std::pair{kTrimForm, &cutterUi}}) {
    const SkinForm* form = skin->form(formName);
    // A form that the chosen skin lacks adds no elements to its model.
    if (form == nullptr) continue;
    for (const SkinElementSpec& element : form->elements) {
      model->add(element.name);
      model->update(element.name, [&element](UiElement& shown) {
        shown.bounds = element.bounds;
        shown.text = element.look.text;
        shown.visible = element.look.visible;
        // Every element starts at position 0, whatever it showed before.
        shown.position = 0;
      });
    }
  }
  // The fills grow from the rectangles the skin gives them.
  for (PositionFill* fill : {&convertFill, &player_->playFill}) {
    // A fill whose element the skin lacks keeps the start it had.
    if (const UiElement* element = ui.find(fill->element)) fill->start = element->bounds;
  }
  // The cut fill's element lives in the trim window's model, not in ui.
  if (const UiElement* element = cutterUi.find(player_->cutFill.element)) {
    player_->cutFill.start = element->bounds;
  }
}

void Tfm_main::Skin1Click(std::string_view element) {
  // The command table is checked first, so an element with a command never opens a menu.
  if (const std::optional<Command> command = commandFor(ClickSource::Skin, element)) {
    command->run(*this);
    return;
  }
  const PopupMenu* menu = popupMenuOpenedBy(element);
  if (menu == nullptr) return;
  // A menu without a layout section gets a fixed offset chosen by the edition's brand.
  if (menu->layoutSection.empty()) {
    // The DVD menu sits where the branded skins draw their DVD button.
    popUp(menu->name,
          editionFor(paths_.executableName).brand ? PopupOffset{85, 64} : PopupOffset{16, 54});
    return;
  }
  // Without a layout file, a menu with a section opens at {6, 64}.
  popUp(menu->name,
        layoutFile_ ? layoutFile_->popupOffset(menu->layoutSection) : PopupOffset{6, 64});
}

void Tfm_main::popUp(std::string_view menu, PopupOffset offset) {
  // The view draws the menu; here it is only requested through viewRequests.
  viewRequests.notify(ViewRequest{ViewRequest::Kind::PopUp, std::string(menu), offset});
}

void Tfm_main::Skin1MouseMove(std::string_view element) {
  int number = kGreetingHint;
  // With unique names at most one entry matches; for example "pause" gives 11 and "lv" keeps 25.
  for (const auto& [name, text] : kHoverTexts) {
    if (name == element) number = text;
  }
  language_->text(number);
}

void Tfm_main::Skin1MouseDown(std::string_view element, MouseButton button) {
  // Any press on the skin closes the picker before the seek bar is checked.
  picker.close();
  // Only the left button starts a drag; a release or scroll is passed on for any button.
  if (button == MouseButton::Left && isSeekBar(element)) player_->barPressed();
}

void Tfm_main::Skin1MouseUp(std::string_view element) {
  if (isSeekBar(element)) player_->barReleased(element);
}

void Tfm_main::Skin1ScrollTrack(std::string_view element, int position) {
  if (isSeekBar(element)) player_->barTracked(element, position);
}

void Tfm_main::controlMouseDown(std::string_view control) {
  // The picker closes for presses on the job list, the preview panel or an image button; other
  // controls leave it open.
  if (control == kJobList || control == kPreviewPanel || isImageButton(control)) picker.close();
}
