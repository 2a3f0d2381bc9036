#pragma once

#include <string>
#include <string_view>

/// UTF-8, the program's own encoding, and UTF-16, the encoding of every Windows call. Text that
/// is not valid in its encoding comes out with U+FFFD in place of the broken sequence.
std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);
