#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "model/problem.h"

/// What a name stands for once links are followed.
enum class FileKind { File, Folder, Other };

/// What `Files::stat` tells of a name.
struct FileStatus {
  FileKind kind = FileKind::File;
  uint64_t size = 0;      ///< bytes of a file; 0 for anything else
  bool readable = false;  ///< this program may open it for reading
};

/// The file system as the converter uses it: names are absolute paths, folders may end in '/'.
/// The real one works on the disk; tests use an in-memory fake that behaves the same.
class Files {
 public:
  virtual ~Files() = default;
  /// What `path` names, following links; otherwise the path and why not, as the operating
  /// system words it ("No such file or directory", "Not a directory", "Permission denied").
  virtual std::expected<FileStatus, Problem> stat(const std::string& path) = 0;
  /// Whether anything, even a link that leads nowhere, has this name.
  virtual bool exists(const std::string& path) = 0;
  /// Makes `folder` with every missing level; nothing to do when it is a folder already.
  /// Otherwise the problem, naming the level that failed: a file standing where a level should
  /// be reads "<level> is a file, not a folder".
  virtual std::expected<void, Problem> makeFolders(const std::string& folder) = 0;
  /// Creates an empty file at `path` in one step that fails when anything already has that
  /// name: true when it was created, false when the name was taken; the problem, naming the
  /// path, when it could not be created for another cause (a missing folder, no permission).
  virtual std::expected<bool, Problem> createExclusive(const std::string& path) = 0;
  /// Removes the file (or empty folder) `path`; the reason, naming it, when that fails.
  virtual std::expected<void, Problem> remove(const std::string& path) = 0;
  /// The names (not paths) of everything in `folder`, in no particular order; the reason,
  /// naming the folder, when it cannot be read.
  virtual std::expected<std::vector<std::string>, Problem> list(const std::string& folder) = 0;
};
