#pragma once

#include <array>

#include "model/palette.h"
#include "tools/make_look/button_face.h"

/// Every image button of the main window, with the size its place in the window gives it, and
/// the faces the pause button takes while a batch is halted ("bt_continue").
inline constexpr std::array kButtons{
    ButtonDesign{"bt_dvdopen", 72, 56, "Add Files", Glyph::Plus, kText},
    ButtonDesign{"bt_ifo", 72, 56, "Add Folder", Glyph::FolderPlus, kText},
    ButtonDesign{"bt_remove", 72, 56, "Remove", Glyph::Minus, kText},
    ButtonDesign{"bt_clear", 72, 56, "Clear", Glyph::Clear, kText},
    ButtonDesign{"bt_chapte", 72, 56, "Properties", Glyph::Info, kText},
    ButtonDesign{"bt_start", 112, 56, "Convert", Glyph::Play, kOnAccent, true},
    ButtonDesign{"bt_pause", 56, 56, "Pause", Glyph::Pause, kAmber},
    ButtonDesign{"bt_continue", 56, 56, "Continue", Glyph::Play, kAmber},
    ButtonDesign{"Bt_Convertstop", 56, 56, "Stop", Glyph::Stop, kRed},
    ButtonDesign{"bt_play", 40, 32, "", Glyph::Play, kText},
    ButtonDesign{"bt_playstop", 40, 32, "", Glyph::Stop, kText},
    ButtonDesign{"bt_next", 40, 32, "", Glyph::Next, kText},
    ButtonDesign{"bt_back", 40, 32, "", Glyph::Back, kText},
    ButtonDesign{"bt_cut", 40, 32, "", Glyph::Scissors, kText},
    ButtonDesign{"bt_images", 40, 32, "", Glyph::Camera, kText},
    ButtonDesign{"bt_set", 32, 32, "", Glyph::Gear, kText},
    ButtonDesign{"bt_web", 32, 32, "", Glyph::Globe, kText},
};
