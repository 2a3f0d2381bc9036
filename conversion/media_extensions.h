#pragma once

#include <string_view>
#include <vector>

#include "platform/dialogs.h"

/// The filter entries of the open-file dialog `OpenDialog1`; the first, "All Support Format",
/// holds every media extension the program offers to open.
const std::vector<FileFilter>& openDialogFilters();

/// Whether `extension` (with its point, any case: ".MP4") is one of the media extensions of
/// the open-file dialog's first filter.
bool isMediaExtension(std::string_view extension);
