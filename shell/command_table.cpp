/*
 * Builds the command table from two sources. Control clicks reach their handler through the action
 * the control registry gives them, and skin clicks through a fixed list of element names. Key
 * bindings are collected from the registry rows that carry a key. A compile-time check ties every
 * registry action to a handler. commandTable joins both sources once, controls first, while
 * commandFor resolves a single click without building that table.
 */
#include "shell/command_table.h"

#include <algorithm>
#include <array>
#include <vector>

#include "preview/preview_controller.h"
#include "shell/command_handlers.h"
#include "shell/control_registry.h"
#include "shell/trim_window.h"

namespace {

constexpr ClickSource kSkin = ClickSource::Skin;

/// The command of each action a control carries.
struct ActionHandler {
  Action action;
  Command command;
};

using enum ViewRequest::Kind;

// Searched in order by handlerOf, so the first row of an action wins. One handler serves several
// actions through the argument its row carries, e.g. checkAll with true for SelectAll and false
// for UnselectAll.
constexpr std::array kHandlers{
    ActionHandler{Action::AddFiles, {addFiles}},
    ActionHandler{Action::AddFolder, {addFolder}},
    ActionHandler{Action::Remove, {removeSelected}},
    ActionHandler{Action::Clear, {clearList}},
    ActionHandler{Action::Rename, {renameSelected}},
    ActionHandler{Action::SelectAll, {checkAll, true}},
    ActionHandler{Action::UnselectAll, {checkAll, false}},
    ActionHandler{Action::RunBackground, {runInBackground}},
    ActionHandler{Action::Convert, {startBatch}},
    ActionHandler{Action::Pause, {pauseBatch}},
    ActionHandler{Action::Stop, {stopBatch}},
    ActionHandler{Action::OpenPicker, {openProfilePicker}},
    ActionHandler{Action::Play, {runPreview, &PreviewController::play}},
    ActionHandler{Action::StopPlay, {runPreview, &PreviewController::stop}},
    ActionHandler{Action::Back, {runPreview, &PreviewController::previous}},
    ActionHandler{Action::Next, {runPreview, &PreviewController::next}},
    ActionHandler{Action::SaveImage, {saveStillImage}},
    ActionHandler{Action::Trim, {openTrimWindow}},
    ActionHandler{Action::Exit, {requestOfView, Close}},
    ActionHandler{Action::Nothing, {doNothing}},
    ActionHandler{Action::Properties, {showProperties}},
    ActionHandler{Action::Settings, {showSettings}},
    ActionHandler{Action::Help, {showWebPage, WebCommand::Help}},
    ActionHandler{Action::Feedback, {showWebPage, WebCommand::FeedbackAndSupport}},
    ActionHandler{Action::About, {showWebPage, WebCommand::About}},
    ActionHandler{Action::Web, {showWebPage, WebCommand::Website}},
};

// Gives nothing for Action::None or for any action without a row. It is constexpr so that the
// static_assert below can run it at compile time.
constexpr std::optional<Command> handlerOf(Action action) {
  for (const ActionHandler& handler : kHandlers) {
    if (handler.action == action) return handler.command;
  }
  return std::nullopt;
}

// Rows with Action::None carry no command and pass. Any other action missing from kHandlers stops
// the build here instead of doing nothing when clicked.
static_assert(std::ranges::all_of(kControlRegistry,
                                  [](const ControlRow& row) {
                                    return row.action == Action::None ||
                                           handlerOf(row.action).has_value();
                                  }),
              "every action of a control has a handler");

/// The skin's elements that carry a command; the controls take theirs from the registry.
constexpr std::array kSkinCommands{
    CommandBinding{kSkin, "openfiles", {addFiles}},
    CommandBinding{kSkin, "openfolder", {addFolder}},
    CommandBinding{kSkin, "remove", {removeSelected}},
    CommandBinding{kSkin, "clear", {clearList}},
    CommandBinding{kSkin, "converter", {startBatch}},
    CommandBinding{kSkin, "stopconverter", {stopBatch}},
    CommandBinding{kSkin, "profiles", {openProfilePicker}},
    // The preview.
    CommandBinding{kSkin, "stop", {runPreview, &PreviewController::stop}},
    CommandBinding{kSkin, "pause", {runPreview, &PreviewController::pauseToggle}},
    // The trim window.
    CommandBinding{kSkin, "play", {runTrimWindow, &Tfm_dvdcutter::playClick}},
    CommandBinding{kSkin, "begin", {runTrimWindow, &Tfm_dvdcutter::beginClick}},
    CommandBinding{kSkin, "end", {runTrimWindow, &Tfm_dvdcutter::endClick}},
    CommandBinding{kSkin, "hou", {runTrimWindow, &Tfm_dvdcutter::houClick}},
    CommandBinding{kSkin, "qian", {runTrimWindow, &Tfm_dvdcutter::qianClick}},
    CommandBinding{kSkin, "cutclose", {closeTrimWindow}},
    // The output folder.
    CommandBinding{kSkin, "browse", {chooseOutputFolder}},
    CommandBinding{kSkin, "open", {openOutputFolder}},
    // The window.
    CommandBinding{kSkin, "mainclose", {closeMainWindow}},
    CommandBinding{kSkin, "mainmin", {requestOfView, Minimise}},
    // Refused while a preview plays or a batch runs.
    CommandBinding{kSkin, "cutter", {refuseTrim}},
};

constexpr bool hasKey(const ControlRow& row) {
  return row.key != Key::Other;
}

// The keyed rows are counted first, so the array is exactly as long as the rows it copies, and the
// keys keep the registry's order.
constexpr auto kKeys = [] {
  std::array<KeyBinding, std::ranges::count_if(kControlRegistry, hasKey)> keys{};
  size_t next = 0;
  for (const ControlRow& row : kControlRegistry) {
    if (hasKey(row)) keys[next++] = {row.key, row.name, row.keyFocus, row.keySituations};
  }
  return keys;
}();

}  // namespace

// Returns the first row of the key in registry order, so a key bound twice reaches only its first
// control. The pointer stays valid because kKeys has static storage.
const KeyBinding* keyBindingFor(Key key) {
  for (const KeyBinding& binding : kKeys) {
    if (binding.key == key) return &binding;
  }
  return nullptr;
}

std::span<const CommandBinding> commandTable() {
  // Built on the first call and kept, so the returned span stays valid. Control rows come in
  // registry order and only where handlerOf finds a command; the skin rows follow.
  static const std::vector<CommandBinding> table = [] {
    std::vector<CommandBinding> bindings;
    for (const ControlRow& row : kControlRegistry) {
      if (const std::optional<Command> command = handlerOf(row.action)) {
        bindings.push_back({ClickSource::Control, row.name, *command});
      }
    }
    bindings.insert(bindings.end(), kSkinCommands.begin(), kSkinCommands.end());
    return bindings;
  }();
  return table;
}

// Control names go through the registry to their action, and skin names are matched in
// kSkinCommands only. Neither source falls back to the other.
std::optional<Command> commandFor(ClickSource source, std::string_view name) {
  if (source == ClickSource::Control) {
    const ControlRow* row = findControl(name);
    return row == nullptr ? std::nullopt : handlerOf(row->action);
  }
  // The first skin row with the name wins.
  for (const CommandBinding& binding : kSkinCommands) {
    if (binding.name == name) return binding.command;
  }
  return std::nullopt;
}
