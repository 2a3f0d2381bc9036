#pragma once

#include <expected>
#include <string>

#include "model/problem.h"

/// Creates an empty file at `path` in one step that fails when anything already has that
/// name. True when the file was created, false when the name was taken; the reason when the
/// file could not be created for another cause (a missing folder, no permission).
[[nodiscard]] std::expected<bool, Problem> createNewFile(const std::string& path);
