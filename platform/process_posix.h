#pragma once

#include "platform/dispatcher.h"
#include "platform/process.h"

/// Child processes on POSIX systems. Each child runs its argv directly (never through a shell)
/// in its own process group, with stdout and stderr merged into one pipe and a stdin pipe that
/// is never written; the child is killed if this program dies. Two threads per child, a reader
/// and a waiter, hand the output chunks and then the end to `ui` through `post`.
///
/// Children are tied to the thread that starts them (the kernel's parent-death signal follows
/// that thread), so start them from the user-interface thread.
class PosixProcesses : public Processes {
 public:
  explicit PosixProcesses(Dispatcher& ui) : ui_(ui) {}

  /// Starts the child; a child that cannot be started (missing program, not executable,
  /// working folder that cannot be entered) gives a null child and the reason.
  StartResult start(const ProcessOptions& options, ProcessCallbacks callbacks) override;

 private:
  Dispatcher& ui_;
};
