#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/process_state.h"

namespace {

/// The state letter, the parent and the process group of a process, from /proc; state 0 when it
/// is gone.
struct ProcessStat {
  char state = 0;
  pid_t parent = 0;
  pid_t group = 0;
};

ProcessStat processStat(const std::filesystem::path& statFile) {
  std::ifstream stat(statFile);
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return {};
  std::istringstream fields(text.substr(close + 1));
  ProcessStat result;
  fields >> result.state >> result.parent >> result.group;
  return result;
}

/// Calls `visit` with the id and the state of every process in /proc.
template <typename Visit>
void forEachProcess(Visit visit) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const ProcessStat stat = processStat(entry.path() / "stat");
    if (stat.state != 0) visit(std::stoi(name), stat);
  }
}

}  // namespace

bool processExists(int pid) {
  return processStat("/proc/" + std::to_string(pid) + "/stat").state != 0;
}

// Each child leads a process group of its own: stopped ('T'), or waiting without running for a
// stopped child it has just forked ('D'), with at least one of them stopped.
bool processHalted(int pid) {
  bool anyStopped = false;
  bool anyRunning = false;
  forEachProcess([&](int, const ProcessStat& stat) {
    if (stat.group != pid) return;
    anyRunning = anyRunning || (stat.state != 'T' && stat.state != 'D');
    anyStopped = anyStopped || stat.state == 'T';
  });
  return anyStopped && !anyRunning;
}

int thisProcessId() {
  return getpid();
}

std::vector<int> runningChildrenOf(int parentPid) {
  std::vector<int> found;
  forEachProcess([&](int pid, const ProcessStat& stat) {
    if (stat.parent == parentPid && stat.state != 'Z') found.push_back(pid);
  });
  return found;
}
