#pragma once

#include <vector>

/// Whether the process `pid` still exists (a process that has ended and been waited for does
/// not).
bool processExists(int pid);

/// Whether the process `pid` is halted: on POSIX systems every process of its group is stopped
/// (or waits, without running, for a stopped child), on Windows every thread of it is suspended.
bool processHalted(int pid);

/// The id of this process.
int thisProcessId();

/// The children of the process `parentPid` that are still running: neither ended nor, on POSIX
/// systems, ended and waiting to be waited for.
std::vector<int> runningChildrenOf(int parentPid);
