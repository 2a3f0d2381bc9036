#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "shell/control_registry.h"
#include "shell/view_request.h"
#include "shell/web_links.h"

class Tfm_main;

/// Where a click comes from: an ordinary control or menu entry, or an element of the skin.
/// The two name spaces are separate, so a skin element that happens to carry a control's
/// name never reaches that control's command.
enum class ClickSource { Control, Skin };

/// One row of the key table, from the control registry: the key reaches the command of
/// `control` when that control is enabled, the window is in one of `situations` and, where
/// `focus` names a control, only while that control has the focus.
struct KeyBinding {
  Key key;
  std::string_view control;
  std::string_view focus;  ///< empty: wherever the focus is
  Situations situations;
};

/// The key of `key`, or null for a key without a command.
const KeyBinding* keyBindingFor(Key key);

class PreviewController;
class Tfm_dvdcutter;

/// A method of the preview or of the trim window that a command runs as it is.
using PreviewAction = void (PreviewController::*)();
using TrimAction = void (Tfm_dvdcutter::*)();

/// What a row of the command table hands its handler, so that one handler serves several
/// controls: the page to open, the request to the view, the check to give every job, the
/// method of the preview or trim window to run. Handlers that need nothing get `monostate`.
using CommandArgument =
    std::variant<std::monostate, bool, WebCommand, ViewRequest::Kind, PreviewAction, TrimAction>;

/// A handler of the main window's commands, with the argument its row carries.
using CommandHandler = void (*)(Tfm_main& window, CommandArgument argument);

/// A command: one handler and its argument, whichever control reaches it.
struct Command {
  CommandHandler handler = nullptr;
  CommandArgument argument = std::monostate{};

  void run(Tfm_main& window) const { handler(window, argument); }
  bool operator==(const Command&) const = default;
};

/// One row of the command table: a control or skin element name and its command.
struct CommandBinding {
  ClickSource source;
  std::string_view name;
  Command command;
};

/// Every control, menu entry and skin element that carries a command: the controls' actions
/// from the control registry bound to their handlers, then the skin's elements. The skin host,
/// the menus, the image buttons and the tests all reach the commands through this one table.
std::span<const CommandBinding> commandTable();

/// The command bound to `name` (compared exactly) for clicks from `source`; nothing when the
/// name carries none.
std::optional<Command> commandFor(ClickSource source, std::string_view name);
