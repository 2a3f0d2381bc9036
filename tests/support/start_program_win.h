#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/windows_handle.h"

/// A program that test support started: its process and id; no process when it could not be
/// started.
struct StartedProgram {
  WindowsHandle process;
  DWORD id = 0;
};

/// Starts `argv` (no shell) with NUL as its stdin and its stdout and stderr written to the files
/// named (NUL where a name is empty), with CreateProcessW's `flags`.
StartedProgram startProgram(const std::vector<std::string>& argv, const std::string& stdoutFile,
                            const std::string& stderrFile, DWORD flags);
