#include "shell/designed_layout.h"

#include <array>

namespace {

constexpr std::array kDesigned{
    DesignedControl{"bt_dvdopen", {8, 46, 72, 56}},
    DesignedControl{"bt_ifo", {84, 46, 72, 56}},
    DesignedControl{"bt_remove", {160, 46, 72, 56}},
    DesignedControl{"bt_clear", {236, 46, 72, 56}},
    DesignedControl{"bt_chapte", {312, 46, 72, 56}},
    DesignedControl{"bt_start", {580, 46, 112, 56}},
    DesignedControl{"bt_pause", {696, 46, 56, 56}},
    DesignedControl{"Bt_Convertstop", {756, 46, 56, 56}},
    DesignedControl{"bt_play", {536, 312, 40, 32}},
    DesignedControl{"bt_playstop", {580, 312, 40, 32}},
    DesignedControl{"bt_back", {624, 312, 40, 32}, false},
    DesignedControl{"bt_next", {624, 312, 40, 32}},
    DesignedControl{"bt_cut", {668, 312, 40, 32}},
    DesignedControl{"bt_images", {712, 312, 40, 32}},
    DesignedControl{"bt_set", {740, 360, 32, 32}, false},
    DesignedControl{"bt_web", {780, 360, 32, 32}},
    DesignedControl{"cb_size", {48, 408, 140, 24}},
    DesignedControl{"cb_videobitrate", {244, 408, 140, 24}},
    DesignedControl{"cb_audiobitrate", {440, 408, 140, 24}},
    DesignedControl{"cb_channel", {648, 408, 164, 24}},
    // No part of the program fills the audio-track and subtitle lists; they stay out of sight.
    DesignedControl{"cb_audio", {8, 8, 6, 24}, false},
    DesignedControl{"cb_subtitle", {8, 8, 6, 24}, false},
    DesignedControl{"ed_output", {100, 456, 532, 24}},
    DesignedControl{"Panel1", {396, 50, 48, 48}},
    DesignedControl{"im_mainico", {0, 0, 48, 48}},
    DesignedControl{"pl_main", {8, 108, 153, 358}, false},
    DesignedControl{"pl_play", {536, 108, 276, 156}},
    DesignedControl{"lv", {8, 108, 520, 286}},
    DesignedControl{"pl_appname", {8, 5, 200, 30}},
    DesignedControl{"img_name", {0, 0, 200, 30}},
};

}  // namespace

std::span<const DesignedControl> designedControls() {
  return kDesigned;
}
