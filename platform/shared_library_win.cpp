#include <windows.h>

#include <algorithm>
#include <cstring>

#include "platform/shared_library.h"
#include "platform/system_error_text.h"
#include "platform/wide_text.h"

std::expected<SharedLibrary, Problem> SharedLibrary::load(const std::string& path) {
  // The library's own dependencies are looked for beside it first; that search wants '\'.
  std::wstring name = wideFromUtf8(path);
  std::replace(name.begin(), name.end(), L'/', L'\\');
  const HMODULE module = LoadLibraryExW(name.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) {
    return std::unexpected(
        Problem{path, "cannot be loaded (" + systemErrorText(GetLastError()) + ")"});
  }
  return SharedLibrary(module);
}

void* SharedLibrary::address(const char* name) const {
  const FARPROC function = GetProcAddress(static_cast<HMODULE>(handle_), name);
  // A function's address handed on as the object pointer this class returns, as dlsym does.
  void* address = nullptr;
  static_assert(sizeof(address) == sizeof(function));
  std::memcpy(&address, &function, sizeof(address));
  return address;
}

std::string sharedLibraryFileName(std::string_view name) {
  return std::string(name) + ".dll";
}
