/*
 * Opens with O_CREAT and O_EXCL, so checking the name and creating the file are one step; an open
 * cut short by a signal is tried again.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/new_file.h"

std::expected<bool, Problem> createNewFile(const std::string& path) {
  int fd = -1;
  do {
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) {
    close(fd);
    return true;
  }
  if (errno == EEXIST) return false;
  return std::unexpected(
      Problem{path, std::string("cannot create the file (") + std::strerror(errno) + ")"});
}
