#pragma once

#include <span>
#include <string_view>

/// One entry of a pop-up menu, from the control registry: the control name its click reaches
/// (the command table knows its command) and its caption; an entry without a name is a
/// separator.
struct MenuEntry {
  std::string_view control;
  std::string_view caption;
};

/// A pop-up menu of the main window, the skin element that opens it and the layout section
/// that places it.
struct PopupMenu {
  std::string_view name;
  std::string_view opener;         ///< the skin element whose click opens it
  std::string_view layoutSection;  ///< section of its "left"/"top" offsets; empty: placed apart
  std::span<const MenuEntry> entries;
};

/// The six pop-up menus: `zm_popup_file`, `zm_pop_edit` (also the job list's context menu),
/// `zm_pop_actions`, `zm_pop_tools`, `zm_pop_help` and `pop_dvd`.
std::span<const PopupMenu> popupMenus();

/// The menu named exactly `name`, or null.
const PopupMenu* findPopupMenu(std::string_view name);

/// The menu that skin element `element` opens, or null.
const PopupMenu* popupMenuOpenedBy(std::string_view element);
