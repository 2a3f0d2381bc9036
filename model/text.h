#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// `text` safe to print on a terminal: control characters (below 0x20, and 0x7f) are written
/// as "\xNN", so a file name cannot move the cursor, colour the terminal or break a line.
std::string escapeControls(std::string_view text);

/// Lower-cased copy of a text; only the ASCII letters change.
std::string lowerAscii(std::string_view text);

/// The whole text as a decimal integer: an optional '+' or '-', then digits and nothing else.
/// Nothing when the text is empty, holds anything else, or lies outside 64 bits. Callers that
/// need a narrower range or no sign check the value.
std::optional<int64_t> parseInteger(std::string_view text);

/// `parseInteger` narrowed to `int`; nothing when the value does not fit.
std::optional<int> parseInt(std::string_view text);
