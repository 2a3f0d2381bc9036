#pragma once

#include <string>
#include <string_view>

/// The folder of the running program's real executable (links resolved), without a trailing
/// separator. `argv0` is used only when the system cannot name the executable.
std::string executableFolder(std::string_view argv0);
