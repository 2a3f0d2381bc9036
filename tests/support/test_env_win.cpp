#include <windows.h>

#include <cstdlib>
#include <iostream>

#include "platform/system_error_text.h"
#include "platform/wide_text.h"
#include "platform/windows_command_line.h"
#include "platform/windows_handle.h"
#include "tests/support/start_program_win.h"
#include "tests/support/test_env_os.h"

unsigned long currentProcessId() {
  return GetCurrentProcessId();
}

namespace {

constexpr int kStartAttempts = 3;

/// An inheritable handle for a child's standard stream: `file` written anew, or NUL when no
/// file is named.
WindowsHandle streamFor(const std::string& file, DWORD access) {
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const std::wstring name = file.empty() ? L"NUL" : wideFromUtf8(file);
  return WindowsHandle(CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   &inheritable, file.empty() ? OPEN_EXISTING : CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
}

/// Says on stderr why `program` could not be started, for the log of the test that wanted it.
StartedProgram notStarted(const std::string& program, const char* step) {
  const DWORD error = GetLastError();
  std::cerr << "could not start " << program << ": " << step
            << " failed: " << systemErrorText(error) << " (error " << error << ")\n";
  return {};
}

}  // namespace

StartedProgram startProgram(const std::vector<std::string>& argv, const std::string& stdoutFile,
                            const std::string& stderrFile, DWORD flags) {
  if (argv.empty()) return {};
  const WindowsHandle input = streamFor({}, GENERIC_READ);
  const WindowsHandle output = streamFor(stdoutFile, GENERIC_WRITE);
  const WindowsHandle errors = streamFor(stderrFile, GENERIC_WRITE);
  if (!input || !output || !errors) return notStarted(argv.front(), "opening its streams");
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.get();
  startup.hStdOutput = output.get();
  startup.hStdError = errors.get();
  std::wstring commandLine = wideFromUtf8(windowsCommandLine(argv));
  PROCESS_INFORMATION started{};
  // Wine now and then loses a new process before it runs, and CreateProcessW then fails with
  // ERROR_INTERNAL_ERROR; a test's helper program is started again rather than failing the
  // test. Windows itself does not fail this way.
  for (int attempt = 1;; ++attempt) {
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                       flags | CREATE_UNICODE_ENVIRONMENT, nullptr, nullptr, &startup, &started))
      break;
    if (GetLastError() != ERROR_INTERNAL_ERROR || attempt == kStartAttempts)
      return notStarted(argv.front(), "CreateProcessW");
  }
  CloseHandle(started.hThread);
  return {WindowsHandle(started.hProcess), started.dwProcessId};
}

int spawnAndWait(const std::vector<std::string>& argv, const std::string& stdoutFile,
                 const std::string& stderrFile) {
  const StartedProgram started = startProgram(argv, stdoutFile, stderrFile, 0);
  if (!started.process) return 127;
  WaitForSingleObject(started.process.get(), INFINITE);
  DWORD code = 127;
  GetExitCodeProcess(started.process.get(), &code);
  return static_cast<int>(code);
}

std::optional<std::string> environmentValue(const std::string& name) {
  const wchar_t* value = _wgetenv(wideFromUtf8(name).c_str());
  return value != nullptr ? std::optional<std::string>(utf8FromWide(value)) : std::nullopt;
}

void setEnvironment(const std::string& name, const std::optional<std::string>& value) {
  // An empty value removes the variable.
  _wputenv_s(wideFromUtf8(name).c_str(), value ? wideFromUtf8(*value).c_str() : L"");
}
