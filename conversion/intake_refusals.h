#pragma once

#include <span>
#include <string>

/// A source the intake refused, and why.
struct Refusal {
  std::string path;
  std::string reason;
};

/// How many refusals one notice lists by name; the rest are counted.
inline constexpr size_t kListedRefusals = 20;

/// The line that names one refused source: "<file name> is not support! (<reason>)".
std::string refusalLine(const Refusal& refusal);

/// The notice of the sources one intake refused: a line each for the first
/// `kListedRefusals`, then "… and N more" for the others. Empty when none was refused.
std::string refusalNotice(std::span<const Refusal> refusals);
