#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "model/problem.h"

/// A shared library loaded into the program by path, with every symbol bound at once. It is
/// never unloaded: threads it started may still wind down while the program exits.
class SharedLibrary {
 public:
  /// Loads the library at `path`; the system's reason when it cannot be loaded.
  [[nodiscard]] static std::expected<SharedLibrary, Problem> load(const std::string& path);

  /// The function exported as `name`, as a pointer of type `Function`; null when the library
  /// exports no such name.
  template <typename Function>
  Function function(const char* name) const {
    return reinterpret_cast<Function>(address(name));
  }

 private:
  explicit SharedLibrary(void* handle) : handle_(handle) {}
  void* address(const char* name) const;

  void* handle_;
};

/// The file name this system gives the shared library called `name` ("preview" gives
/// "libpreview.so").
std::string sharedLibraryFileName(std::string_view name);
