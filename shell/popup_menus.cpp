/*
 * Builds the main window's pop-up menus at compile time from the control registry. Each menu's
 * entries are the registry rows tagged with that menu, in registry order, and an unnamed entry
 * goes in before any row marked separatorBefore. The six menus sit in one fixed array that is
 * handed out whole or searched by name or by opening element; both searches scan in array order
 * and return the first match.
 */
#include "shell/popup_menus.h"

#include <algorithm>
#include <array>

#include "shell/control_registry.h"

namespace {

/// How many entries `menu` has, separators counted.
template <Menu menu>
constexpr size_t kEntryCount = std::ranges::count_if(kControlRegistry,
                                                     [](const ControlRow& row) {
                                                       return row.menu == menu;
                                                     }) +
                               std::ranges::count_if(kControlRegistry, [](const ControlRow& row) {
                                 // The second count adds one slot per separator, so the array
                                 // filled below has room for exactly every row plus its
                                 // separators.
                                 return row.menu == menu && row.separatorBefore;
                               });

/// The entries of `menu` in registry order; a separator is an entry without a name.
template <Menu menu>
constexpr auto kEntries = [] {
  std::array<MenuEntry, kEntryCount<menu>> entries{};
  size_t next = 0;
  for (const ControlRow& row : kControlRegistry) {
    if (row.menu != menu) continue;
    // The separator goes in before its row, so a menu whose first row has separatorBefore opens
    // with a separator.
    if (row.separatorBefore) entries[next++] = {"", ""};
    entries[next++] = {row.name, row.caption};
  }
  return entries;
}();

constexpr std::array<PopupMenu, 6> kMenus{{
    {"zm_popup_file", "file", "file", kEntries<Menu::File>},
    {"zm_pop_edit", "settings", "Edit", kEntries<Menu::Edit>},
    {"zm_pop_actions", "purchase", "actions", kEntries<Menu::Actions>},
    {"zm_pop_tools", "register", "Tools", kEntries<Menu::Tools>},
    {"zm_pop_help", "help", "help", kEntries<Menu::Help>},
    {"pop_dvd", "dvdfile", "", kEntries<Menu::Dvd>},
}};

}  // namespace

std::span<const PopupMenu> popupMenus() {
  return kMenus;
}

const PopupMenu* findPopupMenu(std::string_view name) {
  for (const PopupMenu& menu : kMenus) {
    // Names compare exactly, case included, so a name spelled any other way gets null.
    if (menu.name == name) return &menu;
  }
  return nullptr;
}

const PopupMenu* popupMenuOpenedBy(std::string_view element) {
  for (const PopupMenu& menu : kMenus) {
    // The pop_dvd menu's opener is "dvdfile", so a click on that element finds it here.
    if (menu.opener == element) return &menu;
  }
  return nullptr;
}
