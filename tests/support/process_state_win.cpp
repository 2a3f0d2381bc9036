#include <windows.h>

#include <tlhelp32.h>

#include <optional>

#include "tests/support/process_state.h"

namespace {

/// When the running process `pid` was created, in FILETIME units; nothing when it has ended.
std::optional<ULONGLONG> creationTimeOfRunning(DWORD pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr) return std::nullopt;
  DWORD code = 0;
  FILETIME created{}, exited{}, kernel{}, user{};
  const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE &&
                       GetProcessTimes(process, &created, &exited, &kernel, &user);
  CloseHandle(process);
  if (!running) return std::nullopt;
  return (ULONGLONG{created.dwHighDateTime} << 32) | created.dwLowDateTime;
}

}  // namespace

bool processExists(int pid) {
  return creationTimeOfRunning(static_cast<DWORD>(pid)).has_value();
}

// A thread's suspend count shows only as the count SuspendThread returns, so each thread is
// suspended once more to read it, then let go again.
bool processHalted(int pid) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  int threads = 0;
  bool halted = true;
  for (BOOL more = Thread32First(snapshot, &entry); more && halted;
       more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID != static_cast<DWORD>(pid)) continue;
    HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID);
    if (thread == nullptr) continue;
    const DWORD previous = SuspendThread(thread);
    if (previous != static_cast<DWORD>(-1)) {
      ResumeThread(thread);
      halted = previous > 0;
      ++threads;
    }
    CloseHandle(thread);
  }
  CloseHandle(snapshot);
  return halted && threads > 0;
}

int thisProcessId() {
  return static_cast<int>(GetCurrentProcessId());
}

std::vector<int> runningChildrenOf(int parentPid) {
  std::vector<int> found;
  const std::optional<ULONGLONG> parentCreated = creationTimeOfRunning(parentPid);
  if (!parentCreated) return found;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return found;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ParentProcessID != static_cast<DWORD>(parentPid)) continue;
    // A listed process may have ended since the snapshot; only one still running counts. The
    // id a process records as its parent's outlives that parent and may since name another
    // process: only one created after the parent can be its child.
    const std::optional<ULONGLONG> created = creationTimeOfRunning(entry.th32ProcessID);
    if (created && *created >= *parentCreated)
      found.push_back(static_cast<int>(entry.th32ProcessID));
  }
  CloseHandle(snapshot);
  return found;
}
