// The child that the Windows process tests start, in the mode its first argument names. Each
// mode does one thing a test watches from the outside: print its arguments, tick, wait, start
// a grandchild or an encoder, or hold Wine's desktop open for a whole test run.

#include <windows.h>

#include <tlhelp32.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/program_arguments.h"
#include "platform/queue_dispatcher.h"
#include "platform/system_processes.h"
#include "platform/wide_text.h"
#include "platform/windows_command_line.h"
#include "platform/windows_handle.h"

namespace {

void say(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
}

void sayError(const std::string& text) {
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
}

[[noreturn]] void waitForever() {
  for (;;) Sleep(INFINITE);
}

std::string currentFolder() {
  std::wstring folder(MAX_PATH, L'\0');
  folder.resize(GetCurrentDirectoryW(MAX_PATH, folder.data()));
  return utf8FromWide(folder);
}

/// The id of a process this one started; 0 when there is none.
DWORD childOfThisProcess() {
  const WindowsHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    if (entry.th32ParentProcessID == GetCurrentProcessId()) return entry.th32ProcessID;
  }
  return 0;
}

/// Starts this program again in `mode`, sharing this one's standard handles, and returns its
/// id; 0 when it could not be started.
DWORD startSelf(const std::string& self, const std::string& mode) {
  std::wstring line = wideFromUtf8(windowsCommandLine({self, mode}));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &started))
    return 0;
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return started.dwProcessId;
}

/// Starts the encoder on an endless source through SystemProcesses, prints the encoder's id,
/// and waits to be ended.
int holdEncoder(const std::string& encoder) {
  QueueDispatcher ui;
  SystemProcesses processes(ui);
  auto started = processes.start({{encoder, "-nostdin", "-hide_banner", "-re", "-f", "lavfi", "-i",
                                   "sine=frequency=440", "-f", "null", "-"},
                                  {},
                                  false},
                                 {});
  if (!started) {
    sayError(problemText(started.error()) + "\n");
    return 2;
  }
  say(std::to_string(childOfThisProcess()) + "\n");
  waitForever();
}

/// Waits for a file named "go" in the working folder, then writes the working folder and its
/// own id to "ran".
int proveDetached() {
  while (GetFileAttributesW(L"go") == INVALID_FILE_ATTRIBUTES) Sleep(10);
  {
    std::ofstream ran("ran.tmp");
    ran << currentFolder() << "\n" << GetCurrentProcessId() << "\n";
  }
  return MoveFileW(L"ran.tmp", L"ran") ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Lines end in \n alone, as the tests expect of every system.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  const std::vector<std::string> arguments = programArguments(argc, argv);
  if (arguments.size() < 2) return 64;
  const std::string& mode = arguments[1];
  const auto number = [&](size_t at) { return std::atoi(arguments.at(at).c_str()); };
  if (mode == "args") {
    for (size_t i = 2; i < arguments.size(); ++i) say("[" + arguments[i] + "]");
    return 0;
  }
  if (mode == "lines") {
    for (int i = 0; i < number(2); ++i) say("line" + std::to_string(i) + "\n");
    return number(3);
  }
  if (mode == "out-err") {
    say("out1\n");
    sayError("err1\n");
    say("out2\n");
    sayError("err2\n");
    return 0;
  }
  if (mode == "where") {
    const bool pipe = GetFileType(GetStdHandle(STD_INPUT_HANDLE)) == FILE_TYPE_PIPE;
    say(currentFolder() + "\n" + std::to_string(GetPriorityClass(GetCurrentProcess())) + "\n" +
        (pipe ? "pipe" : "other") + "\n");
    return 0;
  }
  if (mode == "read-stdin") {
    say("ready\n");
    char byte = 0;
    DWORD count = 0;
    ReadFile(GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &count, nullptr);
    say("read returned\n");
    return 0;
  }
  if (mode == "ticks") {
    say(std::to_string(GetCurrentProcessId()) + "\n");
    for (int i = 0;; ++i) {
      say("tick" + std::to_string(i) + "\n");
      Sleep(5);
    }
  }
  if (mode == "spam") {
    for (;;) say("spam\n");
  }
  if (mode == "sleep") {
    say(std::to_string(GetCurrentProcessId()) + "\n");
    waitForever();
  }
  if (mode == "flood") {
    say(std::to_string(GetCurrentProcessId()) + "\n");
    say(std::string(2'000'000, 'x'));
    waitForever();
  }
  if (mode == "grandchild") {
    const DWORD grandchild = startSelf(arguments[0], "sleep");
    say(std::to_string(grandchild) + "\n");
    return grandchild != 0 ? 0 : 1;
  }
  if (mode == "hold-encoder") return holdEncoder(arguments.at(2));
  if (mode == "detached") return proveDetached();
  if (mode == "hold-desktop") {
    // Under Wine the desktop lives while some program uses it. A test that finds it gone starts
    // it again, and the new desktop process inherits that test's output and keeps it open until
    // the desktop next closes, so the test runner waits for it. Held from the start, with no
    // output of its own, the desktop never closes during the run.
    GetDesktopWindow();
    waitForever();
  }
  if (mode == "exit") return number(2);
  return 64;
}
