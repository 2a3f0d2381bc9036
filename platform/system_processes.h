#pragma once

#include <memory>

#include "platform/dispatcher.h"
#include "platform/process.h"

/// Child processes of this system. Each child runs its argv directly (never through a shell),
/// with stdout and stderr merged into one pipe and a stdin that is never written; the child is
/// ended if this program dies. A reader and a waiter thread per child hand the output chunks and
/// then the end to `ui` through `post`.
///
/// On POSIX systems each child has its own process group. The kernel's parent-death signal
/// follows the thread that forked, not the process, so every child is forked by one spawner
/// thread that this object owns for its whole life: children outlive whichever thread called
/// `start`, and `start` may be called from any thread. On Windows the spawner holds a job object
/// that ends every child when the last handle to it, this program's, closes.
///
/// Destroying this object kills the children it started that are still running (their ends are
/// still delivered), so destroy it after them.
class SystemProcesses : public Processes {
 public:
  /// Starts the spawner; throws std::system_error when it cannot be made.
  explicit SystemProcesses(Dispatcher& ui);

  /// Waits for a start in progress, then ends the spawner.
  ~SystemProcesses() override;

  SystemProcesses(const SystemProcesses&) = delete;
  SystemProcesses& operator=(const SystemProcesses&) = delete;

  /// Starts the child; a child that cannot be started (missing program, not executable,
  /// working folder that cannot be entered) gives a null child and the reason. Returns once
  /// the program has been started or has failed to start.
  StartResult start(const ProcessOptions& options, ProcessCallbacks callbacks) override;

  /// Spawns the program on its own (a session of its own, outside the job object), without
  /// pipes and without being ended with this program; a thread of its own waits for its end
  /// while this program still runs, and hands its exit status to `ui` for `onEnd` while this
  /// object lives.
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
