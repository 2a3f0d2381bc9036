/*
 * Holds the fixed hint rows of the preview's image buttons and hands them out as a span over
 * static storage. Each row pairs a control name with a text number, which is 0 for most buttons,
 * and an English caption.
 */
#include "shell/control_hints.h"

#include <array>

namespace {

/// The texts that explain the preview's skin elements of the same purpose.
constexpr int kPlayText = 10;
constexpr int kStopPlayText = 12;
constexpr int kTrimText = 16;

constexpr std::array kHints{
    ControlHint{"bt_images", 0, "Save Image"}, ControlHint{"bt_chapte", 0, "Properties"},
    ControlHint{"bt_play", kPlayText, "Play"}, ControlHint{"bt_playstop", kStopPlayText, "Stop"},
    ControlHint{"bt_back", 0, "Previous"},     ControlHint{"bt_next", 0, "Next"},
    ControlHint{"bt_cut", kTrimText, "Trim"},  ControlHint{"bt_set", 0, "Settings"},
    ControlHint{"bt_web", 0, "Website"},
};

}  // namespace

std::span<const ControlHint> controlHints() {
  return kHints;
}
