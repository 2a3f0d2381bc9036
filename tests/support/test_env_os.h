#pragma once

#include <optional>
#include <string>
#include <vector>

// What test_env.cpp asks of the system, in test_env_posix.cpp and test_env_win.cpp.

/// This process's id, which keeps the temporary folders of test programs that run side by side
/// apart.
unsigned long currentProcessId();

/// Runs a program with these arguments (no shell), its standard input empty, and returns its
/// exit status, 127 when it could not be started. Its stdout and stderr are written to the files
/// named, or discarded where the name is empty.
int spawnAndWait(const std::vector<std::string>& argv, const std::string& stdoutFile,
                 const std::string& stderrFile);

/// The value of an environment variable of this process; nothing when it is not set.
std::optional<std::string> environmentValue(const std::string& name);

/// Sets an environment variable of this process, or unsets it with nothing.
void setEnvironment(const std::string& name, const std::optional<std::string>& value);
