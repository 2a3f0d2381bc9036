#pragma once

#include <memory>
#include <string>
#include <vector>

/// A program started in the background with its stdout and stderr in files and an empty stdin.
struct BackgroundRun {
  int pid = -1;
  std::string out;                 ///< the file of its stdout
  std::string err;                 ///< the file of its stderr
  std::shared_ptr<void> handle{};  ///< the system's handle of the process, where it has one
};

/// Starts `argv` (no shell); a run with pid -1 when it could not be started. On Windows the
/// program leads a process group of its own, which a Ctrl-Break can reach alone.
BackgroundRun startInBackground(const std::vector<std::string>& argv, const std::string& out,
                                const std::string& err);

/// Waits for the run's end: its exit status, or 128 + the signal that ended it.
int waitForRun(const BackgroundRun& run);

/// One way this system ends a running program, and how the program must end then.
struct RunEnding {
  const char* name;  ///< "SIGINT", "Ctrl-C", "TerminateProcess", ...
  int code;          ///< the signal on POSIX systems; on Windows the console event, -1 to kill
  int status;        ///< the exit status the program must end with
  bool cleansUp;     ///< whether the program gets to clean up (a killed one does not)
};

/// The ways this system's tests can end a running program: the interrupt of Ctrl-C first where
/// it can be sent, the kill last.
std::vector<RunEnding> runEndings();

/// Ends the run in that way.
void endRun(const BackgroundRun& run, const RunEnding& ending);

/// The processes the run started that are still running, found by `outputFolder`, where they
/// write: on POSIX systems those whose command line names it (a killed run's children pass to
/// another parent), on Windows the run's children (Windows keeps the parent's id).
std::vector<int> runningEncodersOf(const BackgroundRun& run, const std::string& outputFolder);
