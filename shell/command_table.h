#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "shell/control_registry.h"

class Tfm_main;

/// Where a click comes from: an ordinary control or menu entry, or an element of the skin.
/// The two name spaces are separate, so a skin element that happens to carry a control's
/// name never reaches that control's command.
enum class ClickSource { Control, Skin };

/// One row of the key table, from the control registry: the key reaches the command of
/// `control` when that control is enabled and, where `focus` names a control, only while that
/// control has the focus.
struct KeyBinding {
  Key key;
  std::string_view control;
  std::string_view focus;  ///< empty: wherever the focus is
};

/// The key of `key`, or null for a key without a command.
const KeyBinding* keyBindingFor(Key key);

/// A command of the main window: one handler, whichever control reaches it.
using Command = void (Tfm_main::*)();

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
