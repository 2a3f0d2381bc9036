#pragma once

#include <cstdio>

/// Whether `stream` is written to a terminal, where a line can be drawn over in place, rather
/// than to a file or a pipe.
bool isTerminal(std::FILE* stream);
