#include "shell/command_table.h"

#include <array>

#include "shell/main_window.h"

namespace {

constexpr ClickSource kControl = ClickSource::Control;
constexpr ClickSource kSkin = ClickSource::Skin;

constexpr std::array kCommands{
    // Adding sources.
    CommandBinding{kControl, "AddFiles1", &Tfm_main::AddFiles1Click},
    CommandBinding{kControl, "AddFiles2", &Tfm_main::AddFiles1Click},
    CommandBinding{kControl, "bt_dvdopen", &Tfm_main::AddFiles1Click},
    CommandBinding{kSkin, "openfiles", &Tfm_main::AddFiles1Click},
    CommandBinding{kControl, "AddFolder1", &Tfm_main::AddFolder1Click},
    CommandBinding{kControl, "AddFolder2", &Tfm_main::AddFolder1Click},
    CommandBinding{kControl, "bt_ifo", &Tfm_main::AddFolder1Click},
    CommandBinding{kSkin, "openfolder", &Tfm_main::AddFolder1Click},
    // Editing the list.
    CommandBinding{kControl, "Remove1", &Tfm_main::Remove1Click},
    CommandBinding{kControl, "Rmove1", &Tfm_main::Remove1Click},
    CommandBinding{kControl, "bt_remove", &Tfm_main::Remove1Click},
    CommandBinding{kSkin, "remove", &Tfm_main::Remove1Click},
    CommandBinding{kControl, "Clear1", &Tfm_main::Clear1Click},
    CommandBinding{kControl, "Clear2", &Tfm_main::Clear1Click},
    CommandBinding{kControl, "bt_clear", &Tfm_main::Clear1Click},
    CommandBinding{kSkin, "clear", &Tfm_main::Clear1Click},
    CommandBinding{kControl, "Rename1", &Tfm_main::Rename1Click},
    CommandBinding{kControl, "SelectAll1", &Tfm_main::SelectAll1Click},
    CommandBinding{kControl, "UnselectAll1", &Tfm_main::UnselectAll1Click},
    CommandBinding{kControl, "SelectAll2", &Tfm_main::SelectAll1Click},
    CommandBinding{kControl, "UnselectAll2", &Tfm_main::UnselectAll1Click},
    CommandBinding{kControl, "RunBackground1", &Tfm_main::RunBackground1Click},
    // Converting.
    CommandBinding{kControl, "bt_start", &Tfm_main::bt_startClick},
    CommandBinding{kControl, "Convert1", &Tfm_main::bt_startClick},
    CommandBinding{kControl, "Convert2", &Tfm_main::bt_startClick},
    CommandBinding{kSkin, "converter", &Tfm_main::bt_startClick},
    CommandBinding{kControl, "bt_pause", &Tfm_main::bt_pauseClick},
    CommandBinding{kControl, "Pause1", &Tfm_main::bt_pauseClick},
    CommandBinding{kControl, "Bt_Convertstop", &Tfm_main::Bt_ConvertstopClick},
    CommandBinding{kControl, "Stop1", &Tfm_main::Bt_ConvertstopClick},
    CommandBinding{kControl, "Stop2", &Tfm_main::Bt_ConvertstopClick},
    CommandBinding{kSkin, "stopconverter", &Tfm_main::Bt_ConvertstopClick},
    // The profile picker.
    CommandBinding{kSkin, "profiles", &Tfm_main::openProfilePicker},
    CommandBinding{kControl, "im_mainico", &Tfm_main::openProfilePicker},
    // The preview.
    CommandBinding{kControl, "bt_play", &Tfm_main::bt_playClick},
    CommandBinding{kControl, "bt_playstop", &Tfm_main::bt_playstopClick},
    CommandBinding{kSkin, "stop", &Tfm_main::bt_playstopClick},
    CommandBinding{kSkin, "pause", &Tfm_main::pauseClick},
    CommandBinding{kControl, "bt_back", &Tfm_main::bt_backClick},
    CommandBinding{kControl, "bt_next", &Tfm_main::bt_nextClick},
    CommandBinding{kControl, "bt_images", &Tfm_main::bt_imagesClick},
    // The trim window.
    CommandBinding{kControl, "bt_cut", &Tfm_main::bt_cutClick},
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
    CommandBinding{kControl, "Exit1", &Tfm_main::Exit1Click},
    CommandBinding{kControl, "Exit2", &Tfm_main::Exit1Click},
    CommandBinding{kControl, "MenuItem16", &Tfm_main::Exit1Click},
    // Refusals and entries that do nothing.
    CommandBinding{kSkin, "cutter", &Tfm_main::cutterClick},
    CommandBinding{kControl, "AddDVD1", &Tfm_main::doNothing},
    CommandBinding{kControl, "AddIFO1", &Tfm_main::doNothing},
    // Properties, settings and the web pages.
    CommandBinding{kControl, "Properties1", &Tfm_main::Properties1Click},
    CommandBinding{kControl, "bt_chapte", &Tfm_main::Properties1Click},
    CommandBinding{kControl, "Settings1", &Tfm_main::Settings1Click},
    CommandBinding{kControl, "bt_set", &Tfm_main::Settings1Click},
    CommandBinding{kControl, "Help1", &Tfm_main::Help1Click},
    CommandBinding{kControl, "FeedbackandSupport1", &Tfm_main::FeedbackandSupport1Click},
    CommandBinding{kControl, "AboutOrvoVideoConverter1", &Tfm_main::AboutOrvoVideoConverter1Click},
    CommandBinding{kControl, "bt_web", &Tfm_main::bt_webClick},
};

/// Delete edits the list only; a key pressed in a quality box or the output folder must not
/// remove jobs.
constexpr std::array kKeys{
    KeyBinding{Key::Delete, "Remove1", "lv"},
    KeyBinding{Key::F2, "Rename1", ""},
    KeyBinding{Key::Open, "AddFiles2", ""},
};

}  // namespace

const KeyBinding* keyBindingFor(Key key) {
  for (const KeyBinding& binding : kKeys) {
    if (binding.key == key) return &binding;
  }
  return nullptr;
}

std::span<const CommandBinding> commandTable() {
  return kCommands;
}

std::optional<Command> commandFor(ClickSource source, std::string_view name) {
  for (const CommandBinding& binding : kCommands) {
    if (binding.source == source && binding.name == name) return binding.command;
  }
  return std::nullopt;
}
