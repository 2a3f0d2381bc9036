/*
 * Implements the file-system seam with POSIX calls. Failures come back as a Problem that carries
 * the system's strerror text; when a file blocks makeFolders, the blocking level is named in that
 * text instead. makeFolders walks the path one level at a time, and list leaves out the . and ..
 * entries.
 */
#include "platform/system_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Reads errno when it is called, so it must come before any other call that can change errno.
std::string osReason() {
  return std::strerror(errno);
}

/// `folder` without the '/' it may end in (the root stays "/").
std::string withoutTrailingSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

std::expected<FileStatus, Problem> SystemFiles::stat(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::unexpected(Problem{path, osReason()});
  FileStatus status;
  if (S_ISREG(info.st_mode)) {
    status.kind = FileKind::File;
    status.size = static_cast<uint64_t>(info.st_size);
  } else {
    status.kind = S_ISDIR(info.st_mode) ? FileKind::Folder : FileKind::Other;
  }
  status.readable = access(path.c_str(), R_OK) == 0;
  return status;
}

bool SystemFiles::exists(const std::string& path) {
  struct stat info {};
  // lstat does not follow links, so a link that leads nowhere still counts as existing.
  return lstat(path.c_str(), &info) == 0;
}

std::expected<void, Problem> SystemFiles::makeFolders(const std::string& folder) {
  const std::string target = withoutTrailingSlash(folder);
  // Each level from the top: one that exists must be a folder, one that is missing is made.
  for (size_t slash = target.find('/', 1);; slash = target.find('/', slash + 1)) {
    const std::string level = target.substr(0, slash);
    if (mkdir(level.c_str(), 0755) != 0) {
      const int made = errno;
      struct stat info {};
      // EEXIST only says the name is taken; stat tells whether a folder or a file holds it.
      if (made != EEXIST || ::stat(level.c_str(), &info) != 0) {
        // Puts back the mkdir error, which stat may have overwritten, so osReason reports it.
        errno = made;
        return std::unexpected(Problem{level, "cannot make the folder (" + osReason() + ")"});
      }
      if (!S_ISDIR(info.st_mode))
        return std::unexpected(Problem{"", level + " is a file, not a folder"});
    }
    if (slash == std::string::npos) return {};
  }
}

std::expected<bool, Problem> SystemFiles::createExclusive(const std::string& path) {
  int fd = -1;
  do {
    // With O_EXCL, an existing name, a link included, fails with EEXIST instead of being opened or
    // truncated.
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) {
    close(fd);
    return true;
  }
  if (errno == EEXIST) return false;
  return std::unexpected(Problem{path, "cannot create the file (" + osReason() + ")"});
}

std::expected<void, Problem> SystemFiles::remove(const std::string& path) {
  if (std::remove(path.c_str()) != 0)
    return std::unexpected(Problem{path, "cannot remove it (" + osReason() + ")"});
  return {};
}

std::expected<std::vector<std::string>, Problem> SystemFiles::list(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr)
    return std::unexpected(Problem{folder, "cannot list it (" + osReason() + ")"});
  std::vector<std::string> names;
  // readdir returns null both at the end and on an error; only errno, zeroed first, tells the two
  // apart.
  errno = 0;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  const int ended = errno;
  closedir(dir);
  if (ended != 0) {
    errno = ended;
    return std::unexpected(Problem{folder, "cannot list it (" + osReason() + ")"});
  }
  return names;
}
