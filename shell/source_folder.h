#pragma once

#include <string>

#include "platform/files.h"

/// Where Add Files and Add Folder open, ending in '/': the folder used last, or the nearest
/// folder above it that still exists; the user's home when no folder was used yet or only the
/// root is left. Never the folder the program was started from.
std::string sourceDialogStart(const std::string& lastFolder, const std::string& home, Files& files);

/// The folder that holds `path`, ending in '/': where a choice of files was made.
std::string folderHolding(const std::string& path);
