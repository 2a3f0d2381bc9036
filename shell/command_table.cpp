#include "shell/command_table.h"

#include <algorithm>
#include <array>
#include <vector>

#include "shell/control_registry.h"
#include "shell/main_window.h"

namespace {

constexpr ClickSource kSkin = ClickSource::Skin;

/// The handler of each action a control carries.
struct ActionHandler {
  Action action;
  Command command;
};

constexpr std::array kHandlers{
    ActionHandler{Action::AddFiles, &Tfm_main::AddFiles1Click},
    ActionHandler{Action::AddFolder, &Tfm_main::AddFolder1Click},
    ActionHandler{Action::Remove, &Tfm_main::Remove1Click},
    ActionHandler{Action::Clear, &Tfm_main::Clear1Click},
    ActionHandler{Action::Rename, &Tfm_main::Rename1Click},
    ActionHandler{Action::SelectAll, &Tfm_main::SelectAll1Click},
    ActionHandler{Action::UnselectAll, &Tfm_main::UnselectAll1Click},
    ActionHandler{Action::RunBackground, &Tfm_main::RunBackground1Click},
    ActionHandler{Action::Convert, &Tfm_main::bt_startClick},
    ActionHandler{Action::Pause, &Tfm_main::bt_pauseClick},
    ActionHandler{Action::Stop, &Tfm_main::Bt_ConvertstopClick},
    ActionHandler{Action::OpenPicker, &Tfm_main::openProfilePicker},
    ActionHandler{Action::Play, &Tfm_main::bt_playClick},
    ActionHandler{Action::StopPlay, &Tfm_main::bt_playstopClick},
    ActionHandler{Action::Back, &Tfm_main::bt_backClick},
    ActionHandler{Action::Next, &Tfm_main::bt_nextClick},
    ActionHandler{Action::SaveImage, &Tfm_main::bt_imagesClick},
    ActionHandler{Action::Trim, &Tfm_main::bt_cutClick},
    ActionHandler{Action::Exit, &Tfm_main::Exit1Click},
    ActionHandler{Action::Nothing, &Tfm_main::doNothing},
    ActionHandler{Action::Properties, &Tfm_main::Properties1Click},
    ActionHandler{Action::Settings, &Tfm_main::Settings1Click},
    ActionHandler{Action::Help, &Tfm_main::Help1Click},
    ActionHandler{Action::Feedback, &Tfm_main::FeedbackandSupport1Click},
    ActionHandler{Action::About, &Tfm_main::AboutOrvoVideoConverter1Click},
    ActionHandler{Action::Web, &Tfm_main::bt_webClick},
};

constexpr std::optional<Command> handlerOf(Action action) {
  for (const ActionHandler& handler : kHandlers) {
    if (handler.action == action) return handler.command;
  }
  return std::nullopt;
}

static_assert(std::ranges::all_of(kControlRegistry,
                                  [](const ControlRow& row) {
                                    return row.action == Action::None ||
                                           handlerOf(row.action).has_value();
                                  }),
              "every action of a control has a handler");

/// The skin's elements that carry a command; the controls take theirs from the registry.
constexpr std::array kSkinCommands{
    CommandBinding{kSkin, "openfiles", &Tfm_main::AddFiles1Click},
    CommandBinding{kSkin, "openfolder", &Tfm_main::AddFolder1Click},
    CommandBinding{kSkin, "remove", &Tfm_main::Remove1Click},
    CommandBinding{kSkin, "clear", &Tfm_main::Clear1Click},
    CommandBinding{kSkin, "converter", &Tfm_main::bt_startClick},
    CommandBinding{kSkin, "stopconverter", &Tfm_main::Bt_ConvertstopClick},
    CommandBinding{kSkin, "profiles", &Tfm_main::openProfilePicker},
    // The preview.
    CommandBinding{kSkin, "stop", &Tfm_main::bt_playstopClick},
    CommandBinding{kSkin, "pause", &Tfm_main::pauseClick},
    // The trim window.
    CommandBinding{kSkin, "play", &Tfm_main::trimPlayClick},
    CommandBinding{kSkin, "begin", &Tfm_main::beginClick},
    CommandBinding{kSkin, "end", &Tfm_main::endClick},
    CommandBinding{kSkin, "hou", &Tfm_main::houClick},
    CommandBinding{kSkin, "qian", &Tfm_main::qianClick},
    CommandBinding{kSkin, "cutclose", &Tfm_main::cutcloseClick},
    // The output folder.
    CommandBinding{kSkin, "browse", &Tfm_main::browseOutputFolder},
    CommandBinding{kSkin, "open", &Tfm_main::openClick},
    // The window.
    CommandBinding{kSkin, "mainclose", &Tfm_main::maincloseClick},
    CommandBinding{kSkin, "mainmin", &Tfm_main::mainminClick},
    // Refused while a preview plays or a batch runs.
    CommandBinding{kSkin, "cutter", &Tfm_main::cutterClick},
};

constexpr bool hasKey(const ControlRow& row) {
  return row.key != Key::Other;
}

constexpr auto kKeys = [] {
  std::array<KeyBinding, std::ranges::count_if(kControlRegistry, hasKey)> keys{};
  size_t next = 0;
  for (const ControlRow& row : kControlRegistry) {
    if (hasKey(row)) keys[next++] = {row.key, row.name, row.keyFocus};
  }
  return keys;
}();

}  // namespace

const KeyBinding* keyBindingFor(Key key) {
  for (const KeyBinding& binding : kKeys) {
    if (binding.key == key) return &binding;
  }
  return nullptr;
}

std::span<const CommandBinding> commandTable() {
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

std::optional<Command> commandFor(ClickSource source, std::string_view name) {
  if (source == ClickSource::Control) {
    const ControlRow* row = findControl(name);
    return row == nullptr ? std::nullopt : handlerOf(row->action);
  }
  for (const CommandBinding& binding : kSkinCommands) {
    if (binding.name == name) return binding.command;
  }
  return std::nullopt;
}
