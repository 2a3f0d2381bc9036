#include <io.h>
#include <windows.h>

#include "platform/terminal.h"

bool isTerminal(std::FILE* stream) {
  const int descriptor = _fileno(stream);
  // The NUL device counts as a character device too; only a console has a console mode.
  if (descriptor < 0 || _isatty(descriptor) == 0) return false;
  DWORD mode = 0;
  return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)), &mode) != 0;
}
