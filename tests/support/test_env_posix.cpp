/*
 * Runs helper programs and reads or changes environment variables through the POSIX calls.
 * spawnAndWait turns the argument strings into a null-ended array, arranges the child's standard
 * streams with spawn file actions, starts the program with posix_spawnp and then waits for it to
 * end. Errors in starting it give 127.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "tests/support/test_env_os.h"

// Handed to posix_spawnp so that the child inherits this process's environment, including whatever
// setEnvironment changed.
extern char** environ;

unsigned long currentProcessId() {
  return static_cast<unsigned long>(getpid());
}

namespace {

/// Opens `file` for writing as the child's descriptor `fd`, or /dev/null when no file is named.
void redirect(posix_spawn_file_actions_t& actions, int fd, const std::string& file) {
  // O_TRUNC leaves a reused file with only this run's output; mode 0644 applies only when the file
  // is created.
  posix_spawn_file_actions_addopen(&actions, fd, file.empty() ? "/dev/null" : file.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
}

}  // namespace

int spawnAndWait(const std::vector<std::string>& argv, const std::string& stdoutFile,
                 const std::string& stderrFile) {
  std::vector<char*> args;
  // posix_spawnp takes char* const[]; the pointers stay valid because argv outlives the call.
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With stdin on /dev/null, a child that reads its input gets end of file at once instead of
  // waiting.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  redirect(actions, STDOUT_FILENO, stdoutFile);
  redirect(actions, STDERR_FILENO, stderrFile);
  pid_t pid = 0;
  // posix_spawnp searches PATH when args[0] has no slash, and returns its error number rather than
  // setting errno.
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    std::cerr << "could not start " << argv.front() << ": " << std::strerror(error) << "\n";
    return 127;
  }
  int status = 0;
  // Waits again when a signal interrupts the wait.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal reports 128 plus the signal number, the way shells do; SIGTERM (15)
  // gives 143.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::optional<std::string> environmentValue(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  // The text is copied at once, because a later setenv or unsetenv may invalidate the pointer
  // getenv returned.
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

void setEnvironment(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name.c_str(), value->c_str(), 1);
  } else {
    unsetenv(name.c_str());
  }
}
