#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/problem.h"

/// What to start: an argv (never a shell line), the working folder and the priority.
struct ProcessOptions {
  std::vector<std::string> argv;  ///< argv[0] is the program path, every other item one argument
  std::string workdir;            ///< working folder; empty keeps the caller's
  bool idlePriority = false;      ///< run at the lowest scheduling priority (nice 19)
};

/// Callbacks of one child, always delivered on the user-interface thread through the
/// Dispatcher, in order: every output chunk first, then the end exactly once.
struct ProcessCallbacks {
  std::function<void(std::string_view chunk)> onOutput;  ///< merged stdout+stderr bytes
  std::function<void(int exitCode)> onEnd;               ///< exit status, or 128+signal when killed
};

/// A running child. Destroying it kills the child (if still running) and waits for the
/// threads; no callback runs after the destructor returns.
class ChildProcess {
 public:
  virtual ~ChildProcess() = default;
  virtual void suspend() = 0;    ///< halts the child's process group (SIGSTOP)
  virtual void resume() = 0;     ///< continues it (SIGCONT)
  virtual void terminate() = 0;  ///< ends it (SIGKILL; on Windows it returns once the child is
                                 ///< gone); the end callback still follows
};

/// The outcome of a start: a child, or why it could not be started.
using StartResult = std::expected<std::unique_ptr<ChildProcess>, Problem>;

/// Starts child processes. The real one forks and execs; tests use a recording fake.
class Processes {
 public:
  virtual ~Processes() = default;
  virtual StartResult start(const ProcessOptions& options, ProcessCallbacks callbacks) = 0;
  /// Starts a program that lives on after this one (a companion started at close, an opener of
  /// the desktop): nothing is read from it and it is not ended with this program. `onEnd`, when
  /// given, is told its exit status on the user-interface thread if it ends while this object
  /// lives. Why, when it could not be started.
  [[nodiscard]] virtual std::expected<void, Problem> startDetached(
      const ProcessOptions& options, std::function<void(int exitCode)> onEnd) = 0;
  /// Starts a program that lives on after this one, without learning of its end.
  [[nodiscard]] std::expected<void, Problem> startDetached(const ProcessOptions& options) {
    return startDetached(options, nullptr);
  }
};
