#include "shell/popup_menus.h"

#include <array>

namespace {

constexpr std::array<MenuEntry, 6> kFileMenu{{
    {"AddFiles2", "Add File(s)..."},
    {"AddFolder2", "Add Folder"},
    {"Properties1", "Properties"},
    {"RunBackground1", "Run Background"},
    {"", ""},
    {"Exit1", "Exit"},
}};

constexpr std::array<MenuEntry, 6> kEditMenu{{
    {"Remove1", "Remove"},
    {"Clear2", "Clear"},
    {"Rename1", "Rename"},
    {"", ""},
    {"SelectAll1", "Select All"},
    {"UnselectAll1", "Unselect All"},
}};

constexpr std::array<MenuEntry, 3> kActionsMenu{{
    {"Convert2", "Convert"},
    {"Pause1", "Pause"},
    {"Stop2", "Stop"},
}};

constexpr std::array<MenuEntry, 1> kToolsMenu{{
    {"Settings1", "Settings"},
}};

/// The caption of the last entry is the program's: "About " + the program base name.
constexpr std::array<MenuEntry, 3> kHelpMenu{{
    {"Help1", "Help"},
    {"FeedbackandSupport1", "Feedback and Support"},
    {"AboutOrvoVideoConverter1", "About"},
}};

constexpr std::array<MenuEntry, 9> kDvdMenu{{
    {"AddDVD1", "Add DVD"},
    {"AddIFO1", "Add IFO"},
    {"", ""},
    {"SelectAll2", "Select All"},
    {"UnselectAll2", "Unselect ALL"},
    {"Convert1", "Convert"},
    {"Stop1", "Stop"},
    {"", ""},
    {"Exit2", "Exit"},
}};

constexpr std::array<PopupMenu, 6> kMenus{{
    {"zm_popup_file", "file", "file", kFileMenu},
    {"zm_pop_edit", "settings", "Edit", kEditMenu},
    {"zm_pop_actions", "purchase", "actions", kActionsMenu},
    {"zm_pop_tools", "register", "Tools", kToolsMenu},
    {"zm_pop_help", "help", "help", kHelpMenu},
    {"pop_dvd", "dvdfile", "", kDvdMenu},
}};

}  // namespace

std::span<const PopupMenu> popupMenus() {
  return kMenus;
}

const PopupMenu* findPopupMenu(std::string_view name) {
  for (const PopupMenu& menu : kMenus) {
    if (menu.name == name) return &menu;
  }
  return nullptr;
}

const PopupMenu* popupMenuOpenedBy(std::string_view element) {
  for (const PopupMenu& menu : kMenus) {
    if (menu.opener == element) return &menu;
  }
  return nullptr;
}
