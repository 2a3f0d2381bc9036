#pragma once

#include <string>
#include <string_view>

/// The path in double quotes when it contains a blank, else the path unchanged.
/// Used only for the command-line text shown to the user; the child gets an argv.
std::string quotePath(std::string_view path);
