#pragma once

#include <string>

/// Writes `text` to a fresh temporary file beside `path`, flushes it to the disk and renames
/// it over `path`, so that a crash leaves either the old file or the new one, never half of
/// either. The old file keeps its permissions and stays untouched unless the rename succeeds;
/// on Windows the new file keeps the old one's attributes, and a file marked read-only is left
/// as it is. Returns false when any step fails.
bool replaceFileAtomically(const std::string& path, const std::string& text);
