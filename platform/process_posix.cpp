#include "platform/system_processes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/child_delivery.h"

namespace {

constexpr size_t kReadSize = 4096;

void closeFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

int exitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 128;
}

/// Why the child could not run its program, written by the child into the error pipe.
struct ExecFailure {
  int stage;  ///< kStageWorkdir or kStageExec
  int error;  ///< errno
};
constexpr int kStageWorkdir = 1;
constexpr int kStageExec = 2;

class PosixChild : public ChildProcess {
 public:
  PosixChild(Dispatcher& ui, pid_t pid, int outputFd, int inputFd, std::array<int, 2> wake,
             ProcessCallbacks callbacks)
      : ui_(ui),
        pid_(pid),
        outputFd_(outputFd),
        inputFd_(inputFd),
        wake_(wake),
        shared_(std::make_shared<SharedCallbacks>()) {
    shared_->callbacks = std::move(callbacks);
  }

  /// Starts the reader and the waiter; throws std::system_error when a thread cannot be made,
  /// in which case destroying the object still kills and reaps the child.
  void begin() {
    reader_ = std::thread([this] { readOutput(); });
    waiter_ = std::thread([this] { waitForEnd(); });
  }

  ~PosixChild() override {
    signalGroup(SIGKILL);
    {
      std::lock_guard lock(shared_->mutex);
      shared_->alive = false;
    }
    wakeReader();
    if (reader_.joinable()) reader_.join();
    if (waiter_.joinable()) {
      waiter_.join();
    } else {
      int status = 0;
      while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
    }
    closeFd(outputFd_);
    closeFd(inputFd_);
    closeFd(wake_[0]);
    closeFd(wake_[1]);
  }

  void suspend() override { signalGroup(SIGSTOP); }
  void resume() override { signalGroup(SIGCONT); }
  void terminate() override { signalGroup(SIGKILL); }

 private:
  /// Signals the child's process group while the child has not been reaped; after that its
  /// id may belong to someone else.
  void signalGroup(int signal) {
    std::lock_guard lock(stateMutex_);
    if (!exited_) kill(-pid_, signal);
  }

  void wakeReader() {
    const char byte = 1;
    while (write(wake_[1], &byte, 1) < 0 && errno == EINTR) {
    }
  }

  /// Reader thread: hands every chunk of output to the user-interface thread until the pipe
  /// ends, or until the child has ended and what it left in the pipe has been read (a
  /// grandchild holding the pipe open must not keep the end from being reported).
  void readOutput() {
    char buffer[kReadSize];
    bool draining = false;
    for (;;) {
      if (!draining) {
        pollfd fds[2] = {{outputFd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
          if (errno == EINTR) continue;
          break;
        }
        if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
          fcntl(outputFd_, F_SETFL, fcntl(outputFd_, F_GETFL) | O_NONBLOCK);
          draining = true;
        }
      }
      const ssize_t count = read(outputFd_, buffer, sizeof buffer);
      if (count > 0) {
        deliverChunk(ui_, shared_, buffer, static_cast<size_t>(count));
        continue;
      }
      if (count < 0 && errno == EINTR) continue;
      break;
    }
    closeFd(outputFd_);
    std::lock_guard lock(stateMutex_);
    readerDone_ = true;
    readerFinished_.notify_all();
  }

  /// Waiter thread: waits for the child, then reports the end once the reader has handed over
  /// every chunk, so the end is always the last thing delivered.
  void waitForEnd() {
    siginfo_t info{};
    while (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    int status = 0;
    {
      std::lock_guard lock(stateMutex_);
      exited_ = true;
      while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
    }
    closeFd(inputFd_);
    wakeReader();
    {
      std::unique_lock lock(stateMutex_);
      readerFinished_.wait(lock, [&] { return readerDone_; });
    }
    ui_.post([shared = shared_, code = exitCodeOf(status)] {
      runIfAlive(*shared, [&](ProcessCallbacks& callbacks) {
        if (callbacks.onEnd) callbacks.onEnd(code);
      });
    });
  }

  Dispatcher& ui_;
  const pid_t pid_;
  int outputFd_;
  int inputFd_;
  std::array<int, 2> wake_;
  std::shared_ptr<SharedCallbacks> shared_;
  std::mutex stateMutex_;
  std::condition_variable readerFinished_;
  bool exited_ = false;
  bool readerDone_ = false;
  std::thread reader_;
  std::thread waiter_;
};

/// The program to exec: `name` itself when it holds a '/', else the first executable of that
/// name on PATH (looked up here, because only execv is safe in the forked child).
std::string resolveProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "/usr/bin:/bin";
  while (true) {
    const size_t colon = folders.find(':');
    std::string folder(folders.substr(0, colon));
    const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) return name;
    folders.remove_prefix(colon + 1);
  }
}

Problem systemError(const std::string& what, int error) {
  return {what, std::strerror(error)};
}

/// Child side between fork and exec: only async-signal-safe calls.
[[noreturn]] void runChild(pid_t parent, int inputFd, int outputFd, int errorFd,
                           const char* workdir, bool idlePriority, const char* program,
                           char* const* argv) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // getppid() names the parent process, not the forking thread: a different value means this
  // program died before the signal above was armed, and nobody would end this child.
  if (getppid() != parent) _exit(127);
  setpgid(0, 0);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  signal(SIGPIPE, SIG_DFL);
  dup2(inputFd, STDIN_FILENO);
  dup2(outputFd, STDOUT_FILENO);
  dup2(outputFd, STDERR_FILENO);
  ExecFailure failure{};
  if (workdir != nullptr && chdir(workdir) != 0) {
    failure = {kStageWorkdir, errno};
  } else {
    if (idlePriority) setpriority(PRIO_PROCESS, 0, 19);
    execv(program, argv);
    failure = {kStageExec, errno};
  }
  [[maybe_unused]] const ssize_t written = write(errorFd, &failure, sizeof failure);
  _exit(127);
}

/// A child that has exec'd its program: its id and the parent's ends of its pipes. `pid` is
/// negative and `error` says why when the start failed.
struct Launched {
  pid_t pid = -1;
  int outputFd = -1;
  int inputFd = -1;
  std::array<int, 2> wake = {-1, -1};
  Problem error;
};

/// Spawner side of a start: makes the pipes, forks, and waits until the child has exec'd its
/// program or reported why it could not.
Launched launch(const ProcessOptions& options, const char* program, char* const* argv) {
  const char* workdir = options.workdir.empty() ? nullptr : options.workdir.c_str();

  // Every descriptor is close-on-exec: children started later, or by other code of this
  // program, must not inherit them. dup2 clears the flag on the child's own standard handles.
  int output[2] = {-1, -1};
  int input[2] = {-1, -1};
  int error[2] = {-1, -1};
  std::array<int, 2> wake = {-1, -1};
  auto closeAll = [&] {
    for (int* fd :
         {&output[0], &output[1], &input[0], &input[1], &error[0], &error[1], &wake[0], &wake[1]})
      closeFd(*fd);
  };
  Launched launched;
  if (pipe2(output, O_CLOEXEC) != 0 || pipe2(input, O_CLOEXEC) != 0 ||
      pipe2(error, O_CLOEXEC) != 0 || pipe2(wake.data(), O_CLOEXEC) != 0) {
    const int reason = errno;
    closeAll();
    launched.error = systemError("cannot create pipes", reason);
    return launched;
  }

  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    const int reason = errno;
    closeAll();
    launched.error = systemError("cannot create a process", reason);
    return launched;
  }
  if (pid == 0) {
    runChild(parent, input[0], output[1], error[1], workdir, options.idlePriority, program, argv);
  }
  setpgid(pid, pid);
  closeFd(output[1]);
  closeFd(input[0]);
  closeFd(error[1]);

  // The error pipe closes on a successful exec; a report in it means the program never ran.
  ExecFailure failure{};
  ssize_t count = 0;
  while ((count = read(error[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
  }
  closeFd(error[0]);
  if (count == static_cast<ssize_t>(sizeof failure)) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    closeAll();
    launched.error =
        failure.stage == kStageWorkdir
            ? systemError("cannot enter the working folder " + options.workdir, failure.error)
            : systemError("cannot run " + options.argv.front(), failure.error);
    return launched;
  }

  launched.pid = pid;
  launched.outputFd = output[0];
  launched.inputFd = input[1];
  launched.wake = wake;
  return launched;
}

}  // namespace

/// The one thread that forks every child, so that each child's parent-death signal is tied to
/// a thread living as long as the SystemProcesses object. Starts handed to it run in order; each
/// caller waits for its own result.
class SystemProcesses::Spawner {
 public:
  Spawner() : thread_([this] { serve(); }) {}

  /// Lets the starts already handed over finish, then ends the thread.
  ~Spawner() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    requested_.notify_one();
    thread_.join();
  }

  Spawner(const Spawner&) = delete;
  Spawner& operator=(const Spawner&) = delete;

  /// Runs `work` on the spawner thread and returns its result, or rethrows what it threw.
  /// Callable from any thread but the spawner itself.
  template <typename Work>
  Launched run(Work work) {
    std::packaged_task<Launched()> task(std::move(work));
    std::future<Launched> result = task.get_future();
    {
      std::lock_guard lock(mutex_);
      pending_.push_back(std::move(task));
    }
    requested_.notify_one();
    return result.get();
  }

 private:
  /// The spawner thread: runs the handed-over starts until told to stop with none left.
  void serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      requested_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
      if (pending_.empty()) return;
      std::packaged_task<Launched()> task = std::move(pending_.front());
      pending_.pop_front();
      lock.unlock();
      task();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable requested_;
  std::deque<std::packaged_task<Launched()>> pending_;
  bool stopping_ = false;
  std::thread thread_;  ///< last, so that it starts after everything it uses exists
};

namespace {

/// The program to run, found on the PATH, and the argument vector execve takes; it points into
/// `options`, which must outlive it.
struct ExecArguments {
  std::string program;
  std::vector<char*> argv;
};

std::expected<ExecArguments, Problem> execArguments(const ProcessOptions& options) {
  if (options.argv.empty() || options.argv.front().empty())
    return std::unexpected(Problem{"", "no program given"});
  ExecArguments exec{resolveProgram(options.argv.front()), {}};
  for (const auto& argument : options.argv) {
    exec.argv.push_back(const_cast<char*>(argument.c_str()));
  }
  exec.argv.push_back(nullptr);
  return exec;
}

}  // namespace

SystemProcesses::SystemProcesses(Dispatcher& ui)
    : ui_(ui),
      spawner_(std::make_unique<Spawner>()),
      detachedEnds_(std::make_shared<DetachedEnds>()) {
  detachedEnds_->ui = &ui;
}

SystemProcesses::~SystemProcesses() {
  std::lock_guard lock(detachedEnds_->mutex);
  detachedEnds_->ui = nullptr;
}

StartResult SystemProcesses::start(const ProcessOptions& options, ProcessCallbacks callbacks) {
  auto exec = execArguments(options);
  if (!exec) return std::unexpected(exec.error());
  const std::string& program = exec->program;
  std::vector<char*>& argv = exec->argv;

  // The caller waits here, so the spawner may use what lives on this stack.
  Launched launched = spawner_->run([&] { return launch(options, program.c_str(), argv.data()); });
  if (launched.pid < 0) return std::unexpected(std::move(launched.error));

  auto child = std::make_unique<PosixChild>(ui_, launched.pid, launched.outputFd, launched.inputFd,
                                            launched.wake, std::move(callbacks));
  try {
    child->begin();
  } catch (const std::system_error& threadError) {
    return std::unexpected(Problem{"cannot start the reader threads", threadError.what()});
  }
  return child;
}

std::expected<void, Problem> SystemProcesses::startDetached(
    const ProcessOptions& options, std::function<void(int exitCode)> onEnd) {
  auto exec = execArguments(options);
  if (!exec) return std::unexpected(exec.error());
  const std::string& program = exec->program;
  std::vector<char*>& argv = exec->argv;

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A session of its own: no terminal hang-up and no signal meant for this program reach it.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!options.workdir.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, options.workdir.c_str());
  }
  pid_t pid = -1;
  const int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error == ENOENT && options.argv.front().find('/') == std::string::npos) {
    return std::unexpected(
        Problem{"cannot run " + options.argv.front(), "it is not installed (not on the PATH)"});
  }
  if (error != 0) return std::unexpected(systemError("cannot run " + options.argv.front(), error));
  std::thread([pid, ends = detachedEnds_, onEnd = std::move(onEnd)] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!onEnd) return;
    std::lock_guard lock(ends->mutex);
    if (ends->ui != nullptr) ends->ui->post([onEnd, code = exitCodeOf(status)] { onEnd(code); });
  }).detach();
  return {};
}
