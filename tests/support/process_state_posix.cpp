#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/process_state.h"

namespace {

/// The state letter and the process group of a process, from /proc; state 0 when it is gone.
struct ProcessStat {
  char state = 0;
  pid_t group = 0;
};

ProcessStat processStat(const std::filesystem::path& statFile) {
  std::ifstream stat(statFile);
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return {};
  std::istringstream fields(text.substr(close + 1));
  ProcessStat result;
  pid_t parent = 0;
  fields >> result.state >> parent >> result.group;
  return result;
}

}  // namespace

bool processExists(int pid) {
  return processStat("/proc/" + std::to_string(pid) + "/stat").state != 0;
}

// Each child leads a process group of its own: stopped ('T'), or waiting without running for a
// stopped child it has just forked ('D'), with at least one of them stopped.
bool processHalted(int pid) {
  bool anyStopped = false;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const ProcessStat stat = processStat(entry.path() / "stat");
    if (stat.state == 0 || stat.group != pid) continue;
    if (stat.state != 'T' && stat.state != 'D') return false;
    anyStopped = anyStopped || stat.state == 'T';
  }
  return anyStopped;
}
