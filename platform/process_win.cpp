#include "platform/system_processes.h"

#include <windows.h>

#include <tlhelp32.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/child_delivery.h"
#include "platform/system_error_text.h"
#include "platform/wide_text.h"
#include "platform/windows_command_line.h"
#include "platform/windows_handle.h"

namespace {

constexpr DWORD kReadSize = 4096;
constexpr DWORD kPipeBufferSize = 65536;

/// The exit status of a child ended by terminate(): what a POSIX child ended by SIGKILL
/// reports, so that callers read one value on every system.
constexpr UINT kTerminatedStatus = 128 + 9;

/// How long terminate() waits for the ended child to be gone, in milliseconds.
constexpr DWORD kTerminateWaitMs = 5000;

Problem lastError(const std::string& what) {
  return {what, systemErrorText(GetLastError())};
}

/// Whether the program is named bare, to be looked for on the PATH.
bool isBareName(const std::string& program) {
  return program.find_first_of("\\/:") == std::string::npos;
}

/// Why a program given `options` cannot be started before trying: no program, or a working
/// folder that is not there.
std::expected<void, Problem> checkOptions(const ProcessOptions& options) {
  if (options.argv.empty() || options.argv.front().empty())
    return std::unexpected(Problem{"", "no program given"});
  if (options.workdir.empty()) return {};
  const DWORD attributes = GetFileAttributesW(wideFromUtf8(options.workdir).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return std::unexpected(lastError("cannot enter the working folder " + options.workdir));
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
    return std::unexpected(Problem{"cannot enter the working folder " + options.workdir,
                                   systemErrorText(ERROR_DIRECTORY)});
  return {};
}

/// Why CreateProcessW failed, naming the working folder when it is the cause.
Problem startProblem(const ProcessOptions& options, DWORD error) {
  const std::string what = error == ERROR_DIRECTORY && !options.workdir.empty()
                               ? "cannot enter the working folder " + options.workdir
                               : "cannot run " + options.argv.front();
  return {what, systemErrorText(error)};
}

/// CreateProcessW's arguments that do not change between its callers.
struct CreateArguments {
  std::wstring commandLine;  ///< writable, as CreateProcessW wants it
  std::wstring workdir;
  const wchar_t* workdirOrNull() const { return workdir.empty() ? nullptr : workdir.c_str(); }
};

CreateArguments createArguments(const ProcessOptions& options) {
  return {wideFromUtf8(windowsCommandLine(options.argv)), wideFromUtf8(options.workdir)};
}

class WindowsChild : public ChildProcess {
 public:
  WindowsChild(Dispatcher& ui, WindowsHandle process, DWORD processId, WindowsHandle output,
               WindowsHandle input, ProcessCallbacks callbacks)
      : ui_(ui),
        process_(std::move(process)),
        processId_(processId),
        output_(std::move(output)),
        input_(std::move(input)),
        wake_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        readDone_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        shared_(std::make_shared<SharedCallbacks>()) {
    shared_->callbacks = std::move(callbacks);
  }

  /// Starts the reader and the waiter; throws std::system_error when an event or a thread
  /// cannot be made, in which case destroying the object still ends the child.
  void begin() {
    if (!wake_ || !readDone_)
      throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                              "cannot create events");
    reader_ = std::thread([this] { readOutput(); });
    waiter_ = std::thread([this] { waitForEnd(); });
  }

  ~WindowsChild() override {
    terminate();
    {
      std::lock_guard lock(shared_->mutex);
      shared_->alive = false;
    }
    if (wake_) SetEvent(wake_.get());
    if (reader_.joinable()) reader_.join();
    if (waiter_.joinable()) waiter_.join();
    WaitForSingleObject(process_.get(), INFINITE);
  }

  /// Suspends every thread of the child. A thread may start between a look at the child's
  /// threads and their suspension, so it looks again until a look finds no thread it has not
  /// suspended.
  void suspend() override {
    std::lock_guard lock(stateMutex_);
    if (exited_ || !suspended_.empty()) return;
    std::set<DWORD> seen;
    for (bool found = true; found;) {
      found = false;
      const WindowsHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
      if (!snapshot) return;
      THREADENTRY32 entry{};
      entry.dwSize = sizeof entry;
      for (BOOL more = Thread32First(snapshot.get(), &entry); more;
           more = Thread32Next(snapshot.get(), &entry)) {
        if (entry.th32OwnerProcessID != processId_ || !seen.insert(entry.th32ThreadID).second)
          continue;
        found = true;
        WindowsHandle thread(OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID));
        if (thread && SuspendThread(thread.get()) != static_cast<DWORD>(-1))
          suspended_.push_back(std::move(thread));
      }
    }
  }

  void resume() override {
    std::lock_guard lock(stateMutex_);
    for (const WindowsHandle& thread : suspended_) ResumeThread(thread.get());
    suspended_.clear();
  }

  /// The process handle keeps the child's id from being reused, so ending a child that has
  /// already exited does nothing. TerminateProcess only begins the end; waiting for it lets
  /// the caller delete what the child wrote, which Windows refuses while the child holds it
  /// open. The wait is bounded, for a child stuck in a driver.
  void terminate() override {
    if (TerminateProcess(process_.get(), kTerminatedStatus))
      WaitForSingleObject(process_.get(), kTerminateWaitMs);
  }

 private:
  /// Reader thread: hands every chunk of output to the user-interface thread until the pipe
  /// ends, or until the child has ended (`wake_`) and what it left in the pipe has been read: a
  /// grandchild holding the pipe open must not keep the end from being reported.
  void readOutput() {
    char buffer[kReadSize];
    bool draining = false;
    for (;;) {
      if (draining) {
        DWORD available = 0;
        if (!PeekNamedPipe(output_.get(), nullptr, 0, nullptr, &available, nullptr) ||
            available == 0)
          break;
      }
      ResetEvent(readDone_.get());
      OVERLAPPED overlapped{};
      overlapped.hEvent = readDone_.get();
      const bool now = ReadFile(output_.get(), buffer, sizeof buffer, nullptr, &overlapped);
      if (!now && GetLastError() != ERROR_IO_PENDING) break;
      if (!now && !draining) {
        const HANDLE events[] = {readDone_.get(), wake_.get()};
        if (WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0) {
          CancelIoEx(output_.get(), &overlapped);
          draining = true;
        }
      }
      DWORD count = 0;
      if (GetOverlappedResult(output_.get(), &overlapped, &count, TRUE)) {
        if (count > 0) deliverChunk(ui_, shared_, buffer, count);
        continue;
      }
      // A cancelled read is followed by the draining; anything else (a broken pipe: every
      // writer is gone) ends the output.
      if (GetLastError() != ERROR_OPERATION_ABORTED) break;
    }
    std::lock_guard lock(stateMutex_);
    readerDone_ = true;
    readerFinished_.notify_all();
  }

  /// Waiter thread: waits for the child, then reports the end once the reader has handed over
  /// every chunk, so the end is always the last thing delivered.
  void waitForEnd() {
    WaitForSingleObject(process_.get(), INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process_.get(), &code);
    {
      std::lock_guard lock(stateMutex_);
      exited_ = true;
      suspended_.clear();
    }
    SetEvent(wake_.get());
    {
      std::unique_lock lock(stateMutex_);
      readerFinished_.wait(lock, [&] { return readerDone_; });
    }
    ui_.post([shared = shared_, code = static_cast<int>(code)] {
      runIfAlive(*shared, [&](ProcessCallbacks& callbacks) {
        if (callbacks.onEnd) callbacks.onEnd(code);
      });
    });
  }

  Dispatcher& ui_;
  const WindowsHandle process_;
  const DWORD processId_;
  WindowsHandle output_;
  WindowsHandle input_;
  WindowsHandle wake_;      ///< set when the child has ended or the object goes
  WindowsHandle readDone_;  ///< the reader's overlapped reads
  std::shared_ptr<SharedCallbacks> shared_;
  std::mutex stateMutex_;
  std::condition_variable readerFinished_;
  bool exited_ = false;
  bool readerDone_ = false;
  std::vector<WindowsHandle> suspended_;  ///< the threads suspend() halted
  std::thread reader_;
  std::thread waiter_;
};

/// The two ends of the child's output: this program's end reads with overlapped calls, so the
/// reader can stop waiting when the child ends; the child's end is inheritable.
struct OutputPipe {
  WindowsHandle read;
  WindowsHandle childWrite;
};

std::expected<OutputPipe, Problem> makeOutputPipe() {
  // Anonymous pipes cannot be read with overlapped calls: a named pipe of one instance, with a
  // name no other pipe has.
  static std::atomic<unsigned> counter{0};
  const std::wstring name = L"\\\\.\\pipe\\videoconverter-" +
                            std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(counter++);
  OutputPipe pipe;
  pipe.read = WindowsHandle(CreateNamedPipeW(
      name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
      PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 0,
      kPipeBufferSize, 0, nullptr));
  if (!pipe.read) return std::unexpected(lastError("cannot create pipes"));
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  pipe.childWrite = WindowsHandle(CreateFileW(name.c_str(), GENERIC_WRITE, 0, &inheritable,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!pipe.childWrite) return std::unexpected(lastError("cannot create pipes"));
  return pipe;
}

/// The child's standard input: a pipe this program holds open and never writes, so a child
/// that reads it waits rather than seeing its end.
struct InputPipe {
  WindowsHandle childRead;
  WindowsHandle write;
};

std::expected<InputPipe, Problem> makeInputPipe() {
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  if (!CreatePipe(&read, &write, &inheritable, 0))
    return std::unexpected(lastError("cannot create pipes"));
  InputPipe pipe{WindowsHandle(read), WindowsHandle(write)};
  SetHandleInformation(pipe.write.get(), HANDLE_FLAG_INHERIT, 0);
  return pipe;
}

/// The list of handles one child inherits, and no other inheritable handle of this program.
class InheritedHandles {
 public:
  explicit InheritedHandles(std::vector<HANDLE> handles) : handles_(std::move(handles)) {}
  ~InheritedHandles() {
    if (made_) DeleteProcThreadAttributeList(list());
  }
  InheritedHandles(const InheritedHandles&) = delete;
  InheritedHandles& operator=(const InheritedHandles&) = delete;

  /// The attribute list for STARTUPINFOEXW; why, when it cannot be made.
  std::expected<LPPROC_THREAD_ATTRIBUTE_LIST, Problem> attributes() {
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    storage_.resize(size);
    if (!InitializeProcThreadAttributeList(list(), 1, 0, &size))
      return std::unexpected(lastError("cannot list the handles a child inherits"));
    made_ = true;
    if (!UpdateProcThreadAttribute(list(), 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles_.data(),
                                   handles_.size() * sizeof(HANDLE), nullptr, nullptr))
      return std::unexpected(lastError("cannot list the handles a child inherits"));
    return list();
  }

 private:
  LPPROC_THREAD_ATTRIBUTE_LIST list() {
    return reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data());
  }

  std::vector<HANDLE> handles_;
  std::vector<char> storage_;
  bool made_ = false;
};

/// A started child: its process and this program's ends of its pipes.
struct Launched {
  WindowsHandle process;
  DWORD processId = 0;
  WindowsHandle output;
  WindowsHandle input;
};

}  // namespace

/// The job object every child joins, which Windows closes, ending each child in it, when this
/// program ends in any way; and the lock that keeps one start's inheritable handles out of
/// another's child.
class SystemProcesses::Spawner {
 public:
  Spawner() : job_(CreateJobObjectW(nullptr, nullptr)) {
    if (!job_) throw std::system_error(lastErrorCode(), "cannot create the job of the children");
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(job_.get(), JobObjectExtendedLimitInformation, &limits,
                                 sizeof limits))
      throw std::system_error(lastErrorCode(), "cannot set the job of the children");
  }

  /// Starts the child suspended, puts it in the job before it runs a single instruction (so
  /// that whatever it starts is in the job too), then lets it run.
  std::expected<Launched, Problem> launch(const ProcessOptions& options) {
    std::lock_guard lock(mutex_);
    auto output = makeOutputPipe();
    if (!output) return std::unexpected(std::move(output.error()));
    auto input = makeInputPipe();
    if (!input) return std::unexpected(std::move(input.error()));
    InheritedHandles inherited({input->childRead.get(), output->childWrite.get()});
    auto attributes = inherited.attributes();
    if (!attributes) return std::unexpected(std::move(attributes.error()));

    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = input->childRead.get();
    startup.StartupInfo.hStdOutput = output->childWrite.get();
    startup.StartupInfo.hStdError = output->childWrite.get();
    startup.lpAttributeList = *attributes;
    // A console of its own, without a window, and a process group of its own: the child sees
    // no Ctrl-C or Ctrl-Break meant for this program, as a POSIX child in its own process group
    // sees no terminal signal.
    const DWORD flags = CREATE_SUSPENDED | CREATE_NO_WINDOW | CREATE_NEW_PROCESS_GROUP |
                        EXTENDED_STARTUPINFO_PRESENT | CREATE_UNICODE_ENVIRONMENT;
    CreateArguments arguments = createArguments(options);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, arguments.commandLine.data(), nullptr, nullptr, TRUE, flags,
                        nullptr, arguments.workdirOrNull(), &startup.StartupInfo, &started))
      return std::unexpected(startProblem(options, GetLastError()));
    WindowsHandle process(started.hProcess);
    const WindowsHandle thread(started.hThread);
    // The priority is set before the child runs, as the job is.
    const bool prepared =
        AssignProcessToJobObject(job_.get(), process.get()) &&
        (!options.idlePriority || SetPriorityClass(process.get(), IDLE_PRIORITY_CLASS));
    if (!prepared) {
      Problem problem = lastError("cannot prepare " + options.argv.front() + " to run");
      TerminateProcess(process.get(), kTerminatedStatus);
      WaitForSingleObject(process.get(), INFINITE);
      return std::unexpected(std::move(problem));
    }
    ResumeThread(thread.get());
    return Launched{std::move(process), started.dwProcessId, std::move(output->read),
                    std::move(input->write)};
  }

 private:
  static std::error_code lastErrorCode() {
    return {static_cast<int>(GetLastError()), std::system_category()};
  }

  WindowsHandle job_;
  std::mutex mutex_;
};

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
  if (auto checked = checkOptions(options); !checked) return std::unexpected(checked.error());
  auto launched = spawner_->launch(options);
  if (!launched) return std::unexpected(std::move(launched.error()));
  auto child = std::make_unique<WindowsChild>(ui_, std::move(launched->process),
                                              launched->processId, std::move(launched->output),
                                              std::move(launched->input), std::move(callbacks));
  try {
    child->begin();
  } catch (const std::system_error& threadError) {
    return std::unexpected(Problem{"cannot start the reader threads", threadError.what()});
  }
  return child;
}

std::expected<void, Problem> SystemProcesses::startDetached(
    const ProcessOptions& options, std::function<void(int exitCode)> onEnd) {
  if (auto checked = checkOptions(options); !checked) return std::unexpected(checked.error());
  CreateArguments arguments = createArguments(options);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  // No console and a process group of its own: no Ctrl-C or console closing of this program
  // reaches it. It leaves any job this program runs in, where that job lets it.
  const DWORD flags = DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP | CREATE_UNICODE_ENVIRONMENT;
  const auto create = [&](DWORD extra) {
    return CreateProcessW(nullptr, arguments.commandLine.data(), nullptr, nullptr, FALSE,
                          flags | extra, nullptr, arguments.workdirOrNull(), &startup, &started);
  };
  BOOL created = create(CREATE_BREAKAWAY_FROM_JOB);
  if (!created && GetLastError() == ERROR_ACCESS_DENIED) created = create(0);
  if (!created) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND && isBareName(options.argv.front())) {
      return std::unexpected(
          Problem{"cannot run " + options.argv.front(), "it is not installed (not on the PATH)"});
    }
    return std::unexpected(startProblem(options, error));
  }
  CloseHandle(started.hThread);
  std::thread([process = started.hProcess, ends = detachedEnds_, onEnd = std::move(onEnd)] {
    const WindowsHandle owned(process);
    WaitForSingleObject(owned.get(), INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(owned.get(), &code);
    if (!onEnd) return;
    std::lock_guard lock(ends->mutex);
    if (ends->ui != nullptr)
      ends->ui->post([onEnd, code = static_cast<int>(code)] { onEnd(code); });
  }).detach();
  return {};
}
