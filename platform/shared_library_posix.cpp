/*
 * Loads libraries with dlopen, binding every symbol at once and keeping them out of the global
 * namespace, and names them lib<name>.so.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

std::expected<SharedLibrary, Problem> SharedLibrary::load(const std::string& path) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    // A reason from dlerror goes in without the path; the path is named only when no reason is
    // given.
    return std::unexpected(reason != nullptr ? Problem{"", reason}
                                             : Problem{path, "cannot be loaded"});
  }
  return SharedLibrary(handle);
}

void* SharedLibrary::address(const char* name) const {
  return dlsym(handle_, name);
}

std::string sharedLibraryFileName(std::string_view name) {
  return "lib" + std::string(name) + ".so";
}
