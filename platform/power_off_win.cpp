#include "platform/power_off.h"

#include <windows.h>

#include "platform/system_error_text.h"
#include "platform/wide_text.h"

std::expected<void, Problem> powerOff(Processes& processes) {
  // shutdown.exe from the system folder, never one found elsewhere first: it shuts the machine
  // down on behalf of the signed-in user, at once.
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH)
    return std::unexpected(
        Problem{"cannot find the system folder", systemErrorText(GetLastError())});
  const std::string program = utf8FromWide(std::wstring_view(folder, length)) + "\\shutdown.exe";
  return processes.startDetached({{program, "/s", "/t", "0"}, {}, false});
}
