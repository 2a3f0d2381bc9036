#pragma once

#include <span>
#include <string_view>

/// The tool-tip of an image button: the language table's hover text `text` where the file has
/// one, otherwise the short `caption`. Buttons drawn with an icon only say this way what they do.
struct ControlHint {
  std::string_view control;
  int text;  ///< a text number of the language table, 0 for none
  std::string_view caption;
};

/// Every image button with a tool-tip.
std::span<const ControlHint> controlHints();
