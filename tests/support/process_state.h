#pragma once

/// Whether the process `pid` still exists (a process that has ended and been waited for does
/// not).
bool processExists(int pid);

/// Whether the process `pid` is halted: on POSIX systems every process of its group is stopped
/// (or waits, without running, for a stopped child), on Windows every thread of it is suspended.
bool processHalted(int pid);
