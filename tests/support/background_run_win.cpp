#include <windows.h>

#include "tests/support/background_run.h"
#include "tests/support/process_state.h"
#include "tests/support/start_program_win.h"

namespace {

/// The exit status TerminateProcess gives a killed run.
constexpr UINT kKilledStatus = 1;

/// The code of the ending that kills the run, beside the console events (CTRL_BREAK_EVENT).
constexpr int kKill = -1;

}  // namespace

BackgroundRun startInBackground(const std::vector<std::string>& argv, const std::string& out,
                                const std::string& err) {
  // A process group of its own, led by the run: a Ctrl-Break sent to that group reaches the run
  // and not this program.
  StartedProgram started = startProgram(argv, out, err, CREATE_NEW_PROCESS_GROUP);
  BackgroundRun run{-1, out, err};
  if (!started.process) return run;
  run.pid = static_cast<int>(started.id);
  run.handle = std::shared_ptr<void>(started.process.release(), CloseHandle);
  return run;
}

int waitForRun(const BackgroundRun& run) {
  WaitForSingleObject(run.handle.get(), INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(run.handle.get(), &code);
  return static_cast<int>(code);
}

std::vector<RunEnding> runEndings() {
  // Ctrl-Break is the interrupt a console can send to one process group, and the program reads
  // it as Ctrl-C; but Wine, where these tests run, delivers no console event to another
  // program, so only the kill is tried here.
  return {{"TerminateProcess", kKill, static_cast<int>(kKilledStatus), false}};
}

void endRun(const BackgroundRun& run, const RunEnding& ending) {
  if (ending.code == kKill) {
    TerminateProcess(run.handle.get(), kKilledStatus);
  } else {
    GenerateConsoleCtrlEvent(static_cast<DWORD>(ending.code), static_cast<DWORD>(run.pid));
  }
}

std::vector<int> runningEncodersOf(const BackgroundRun& run, const std::string& /*outputFolder*/) {
  return runningChildrenOf(run.pid);
}
