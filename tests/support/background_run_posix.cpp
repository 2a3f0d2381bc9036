/*
 * Runs programs in the background on POSIX systems. posix_spawn starts argv directly, with stdin
 * from /dev/null and stdout and stderr truncated into the given files. waitpid turns the program's
 * end into an exit status, or 128 plus the signal. Endings are signals sent with kill, and
 * leftover encoders are found by searching each process's /proc command line for the output
 * folder.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/background_run.h"

extern char** environ;

BackgroundRun startInBackground(const std::vector<std::string>& argv, const std::string& out,
                                const std::string& err) {
  BackgroundRun run{-1, out, err};
  std::vector<char*> pointers;
  // argv's strings outlive the spawn call, so pointers into them suffice for posix_spawn's
  // null-ended array.
  for (const std::string& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  // posix_spawn does not search PATH, so argv[0] must name the program's path; on failure pid
  // stays -1.
  if (posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ) == 0) {
    run.pid = pid;
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

int waitForRun(const BackgroundRun& run) {
  int status = 0;
  while (waitpid(run.pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A run ended by SIGTERM (15) gives 128 + 15 = 143.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<RunEnding> runEndings() {
  // Each status matches what waitForRun reports for a program that dies of that signal; only
  // SIGKILL is marked as giving no chance to clean up.
  return {{"SIGINT", SIGINT, 128 + SIGINT, true},
          {"SIGTERM", SIGTERM, 128 + SIGTERM, true},
          {"SIGHUP", SIGHUP, 128 + SIGHUP, true},
          {"SIGKILL", SIGKILL, 128 + SIGKILL, false}};
}

void endRun(const BackgroundRun& run, const RunEnding& ending) {
  kill(run.pid, ending.code);
}

std::vector<int> runningEncodersOf(const BackgroundRun& run, const std::string& outputFolder) {
  std::vector<int> found;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
    const std::string name = entry.path().filename().string();
    // Only all-digit entries under /proc are processes; names such as self are skipped.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream file(entry.path() / "cmdline", std::ios::binary);
    // cmdline separates arguments with NUL bytes, so the search finds the folder inside any single
    // argument.
    const std::string commandLine{std::istreambuf_iterator<char>(file), {}};
    const int pid = std::stoi(name);
    // The run itself is left out even when its own command line names the folder.
    if (pid != run.pid && commandLine.find(outputFolder) != std::string::npos) {
      found.push_back(pid);
    }
  }
  return found;
}
