#pragma once

#include <expected>

#include "model/problem.h"

#include "platform/process.h"

/// Asks the operating system to switch the machine off, through a program started with
/// `processes` that lives on by itself. Why, when the request could not be made.
[[nodiscard]] std::expected<void, Problem> powerOff(Processes& processes);
