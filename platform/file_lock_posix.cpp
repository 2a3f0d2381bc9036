#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_lock.h"

namespace {

/// An flock held on an open description of the file: it belongs to that description, so two
/// opens in one program exclude each other as two programs do.
class FlockLock : public FileLock {
 public:
  explicit FlockLock(int descriptor) : descriptor_(descriptor) {}
  ~FlockLock() override { close(descriptor_); }
  FlockLock(const FlockLock&) = delete;
  FlockLock& operator=(const FlockLock&) = delete;

 private:
  int descriptor_;
};

}  // namespace

std::expected<std::unique_ptr<FileLock>, Problem> tryLockFile(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor < 0) return std::unexpected(Problem{path, std::strerror(errno)});
  int locked = 0;
  do {
    locked = flock(descriptor, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) return std::make_unique<FlockLock>(descriptor);
  const int cause = errno;
  close(descriptor);
  if (cause == EWOULDBLOCK) return nullptr;
  return std::unexpected(Problem{path, std::strerror(cause)});
}
