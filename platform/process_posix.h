#pragma once

#include <memory>

#include "platform/dispatcher.h"
#include "platform/process.h"

/// Child processes on POSIX systems. Each child runs its argv directly (never through a shell)
/// in its own process group, with stdout and stderr merged into one pipe and a stdin pipe that
/// is never written; the child is killed if this program dies. Two threads per child, a reader
/// and a waiter, hand the output chunks and then the end to `ui` through `post`.
///
/// The kernel's parent-death signal follows the thread that forked, not the process, so every
/// child is forked by one spawner thread that this object owns for its whole life: children
/// outlive whichever thread called `start`, and `start` may be called from any thread.
/// Destroying this object ends the spawner thread, which kills the children it started that
/// are still running (their ends are still delivered), so destroy it after them.
class PosixProcesses : public Processes {
 public:
  /// Starts the spawner thread; throws std::system_error when it cannot be made.
  explicit PosixProcesses(Dispatcher& ui);

  /// Waits for a start in progress, then ends and joins the spawner thread.
  ~PosixProcesses() override;

  PosixProcesses(const PosixProcesses&) = delete;
  PosixProcesses& operator=(const PosixProcesses&) = delete;

  /// Starts the child; a child that cannot be started (missing program, not executable,
  /// working folder that cannot be entered) gives a null child and the reason. Hands the fork
  /// to the spawner thread and returns once the exec has succeeded or failed.
  StartResult start(const ProcessOptions& options, ProcessCallbacks callbacks) override;

  /// Spawns the program in a session of its own, without pipes and without the parent-death
  /// signal; a thread of its own reaps it when it ends while this program still runs, and hands
  /// its exit status to `ui` for `onEnd` while this object lives.
  std::expected<void, Problem> startDetached(const ProcessOptions& options,
                                             std::function<void(int exitCode)> onEnd) override;
  using Processes::startDetached;

 private:
  class Spawner;
  struct DetachedEnds;

  Dispatcher& ui_;
  std::unique_ptr<Spawner> spawner_;
  std::shared_ptr<DetachedEnds> detachedEnds_;
};
