#pragma once

#include <optional>
#include <string>

#include "platform/process.h"

/// Asks the operating system to switch the machine off, through a program started with
/// `processes` that lives on by itself. The reason when the request could not be made,
/// nothing when it was.
std::optional<std::string> powerOff(Processes& processes);
