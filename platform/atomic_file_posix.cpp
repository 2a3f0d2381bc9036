/*
 * Writes the text into a mkstemp file beside the target, gives it the target's mode, syncs and
 * closes it, then renames it over the target. Any failure before the rename unlinks the temporary
 * file and returns false.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/atomic_file.h"

bool replaceFileAtomically(const std::string& path, const std::string& text) {
  const std::filesystem::path target(path);
  // Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string at -O3.
  std::string temporaryName = ".";
  temporaryName += target.filename().string();
  temporaryName += ".XXXXXX";
  std::string pattern = target.parent_path() / temporaryName;
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return false;
  struct stat old {};
  // A missing target gets 0644. An existing one passes on its permission, setuid, setgid and
  // sticky bits.
  const mode_t mode = stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  bool ok = fchmod(fd, mode) == 0;
  for (size_t written = 0; ok && written < text.size();) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) written += static_cast<size_t>(n);
  }
  ok = ok && fsync(fd) == 0;
  // Close runs even after a failed write, so the descriptor is not left open.
  ok = close(fd) == 0 && ok;
  ok = ok && rename(pattern.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(pattern.c_str());
    return false;
  }
  const std::string folder = target.parent_path().empty() ? "." : target.parent_path().string();
  // Syncing the folder makes the rename itself last. A failure here is ignored because the file is
  // already replaced.
  const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (folderFd >= 0) {
    fsync(folderFd);
    close(folderFd);
  }
  return true;
}
