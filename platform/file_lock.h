#pragma once

#include <expected>
#include <memory>
#include <string>

#include "model/problem.h"

/// An exclusive lock on a file, held until the object is destroyed. The system lets it go too
/// when the program ends in any way, a crash or `kill -9` included, so a lock is never left
/// behind by a program that is gone.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

/// Takes the exclusive lock of `path` without waiting, creating the file when it is missing:
/// the lock when no one held it, null when another holder (another program, or another lock
/// of this one) has it, and the problem, naming the path, when the file cannot be opened.
std::expected<std::unique_ptr<FileLock>, Problem> tryLockFile(const std::string& path);
