#include <windows.h>

#include <filesystem>

#include "platform/path_text.h"
#include "platform/system_error_text.h"
#include "platform/system_files.h"
#include "platform/utf8_path.h"
#include "platform/wide_text.h"

namespace {

/// The longest name one level of a path may have, in UTF-16 units.
constexpr size_t kLongestName = 255;

/// How many bytes of `path` its root takes: "C:/", "\\server\share\", or none for a relative
/// path.
size_t rootLength(const std::string& path) {
  return utf8FromPath(pathFromUtf8(path).root_path()).size();
}

/// The level above `path`, or empty when it has none below its root.
std::string parentOf(const std::string& path) {
  const std::string clean = withoutTrailingSeparators(path);
  const size_t separator = lastPathSeparator(clean);
  if (separator == std::string::npos || separator < rootLength(clean)) return {};
  return withoutTrailingSeparators(clean.substr(0, separator + 1));
}

bool hasTooLongName(const std::string& path) {
  size_t start = 0;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || isPathSeparator(path[i])) {
      if (wideFromUtf8(std::string_view(path).substr(start, i - start)).size() > kLongestName)
        return true;
      start = i + 1;
    }
  }
  return false;
}

DWORD attributesOf(const std::string& path) {
  return GetFileAttributesW(wideFromUtf8(path).c_str());
}

/// Why a call on `path` failed with `code`, in the words POSIX gives: Windows says only "path
/// not found" both when a level is missing and when a file stands where a folder should be,
/// and "invalid name" for a name too long, so those are told apart here.
std::string reasonFor(DWORD code, const std::string& path) {
  const bool notFound = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ||
                        code == ERROR_DIRECTORY || code == ERROR_INVALID_NAME ||
                        code == ERROR_FILENAME_EXCED_RANGE;
  if (!notFound) return systemErrorText(code);
  if (hasTooLongName(path)) return systemErrorText(ERROR_FILENAME_EXCED_RANGE);
  for (std::string level = withoutTrailingSeparators(path); !level.empty();
       level = parentOf(level)) {
    const DWORD attributes = attributesOf(level);
    if (attributes == INVALID_FILE_ATTRIBUTES) continue;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return systemErrorText(ERROR_DIRECTORY);
    break;
  }
  return systemErrorText(code == ERROR_INVALID_NAME ? code : ERROR_FILE_NOT_FOUND);
}

std::string lastReason(const std::string& path) {
  return reasonFor(GetLastError(), path);
}

/// A handle that is closed when it goes out of scope.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (valid()) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

/// Opens what `path` names, following links; folders open too.
HANDLE openExisting(const std::string& path, DWORD access) {
  return CreateFileW(wideFromUtf8(path).c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

std::expected<FileStatus, Problem> SystemFiles::stat(const std::string& path) {
  // Asking for the attributes only is never refused for another program's use of the file.
  const Handle handle(openExisting(path, FILE_READ_ATTRIBUTES));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!handle.valid() || !GetFileInformationByHandle(handle.get(), &info)) {
    return std::unexpected(Problem{path, lastReason(path)});
  }
  FileStatus status;
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    status.kind = FileKind::Folder;
  } else if (GetFileType(handle.get()) == FILE_TYPE_DISK) {
    status.kind = FileKind::File;
    status.size = (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  } else {
    status.kind = FileKind::Other;
  }
  status.readable = Handle(openExisting(path, GENERIC_READ)).valid();
  return status;
}

bool SystemFiles::exists(const std::string& path) {
  return attributesOf(path) != INVALID_FILE_ATTRIBUTES;
}

std::expected<void, Problem> SystemFiles::makeFolders(const std::string& folder) {
  const std::string target = withoutTrailingSeparators(folder);
  const size_t root = rootLength(target);
  // Each level from the top: one that exists must be a folder, one that is missing is made.
  for (size_t start = root;;) {
    const size_t separator = target.find_first_of("/\\", start);
    const std::string level = target.substr(0, separator);
    if (level.size() > root && !isPathSeparator(level.back()) &&
        !CreateDirectoryW(wideFromUtf8(level).c_str(), nullptr)) {
      const DWORD made = GetLastError();
      const DWORD attributes = attributesOf(level);
      if (attributes == INVALID_FILE_ATTRIBUTES) {
        return std::unexpected(
            Problem{level, "cannot make the folder (" + reasonFor(made, level) + ")"});
      }
      if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return std::unexpected(Problem{"", level + " is a file, not a folder"});
    }
    if (separator == std::string::npos) return {};
    start = separator + 1;
  }
}

std::expected<bool, Problem> SystemFiles::createExclusive(const std::string& path) {
  const Handle created(CreateFileW(wideFromUtf8(path).c_str(), GENERIC_WRITE, kShareAll, nullptr,
                                   CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (created.valid()) return true;
  const DWORD code = GetLastError();
  // Windows refuses a name a folder holds as "access denied": whatever holds it, it is taken.
  if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS || exists(path)) return false;
  return std::unexpected(Problem{path, "cannot create the file (" + reasonFor(code, path) + ")"});
}

std::expected<void, Problem> SystemFiles::remove(const std::string& path) {
  const std::wstring name = wideFromUtf8(path);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  const bool folder =
      attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (!(folder ? RemoveDirectoryW(name.c_str()) : DeleteFileW(name.c_str())))
    return std::unexpected(Problem{path, "cannot remove it (" + lastReason(path) + ")"});
  return {};
}

std::expected<std::vector<std::string>, Problem> SystemFiles::list(const std::string& folder) {
  const std::string clean = withoutTrailingSeparators(folder);
  const std::wstring pattern =
      wideFromUtf8(clean) + (!clean.empty() && isPathSeparator(clean.back()) ? L"*" : L"\\*");
  WIN32_FIND_DATAW entry{};
  const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry,
                                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  std::vector<std::string> names;
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    // A folder with nothing in it, not even "." and "..", as a drive's root can be.
    if (code == ERROR_FILE_NOT_FOUND && stat(clean).value_or(FileStatus{}).kind == FileKind::Folder)
      return names;
    return std::unexpected(Problem{folder, "cannot list it (" + reasonFor(code, clean) + ")"});
  }
  DWORD ended = 0;
  for (;;) {
    const std::wstring name = entry.cFileName;
    if (name != L"." && name != L"..") names.push_back(utf8FromWide(name));
    if (!FindNextFileW(search, &entry)) {
      ended = GetLastError();
      break;
    }
  }
  FindClose(search);
  if (ended != ERROR_NO_MORE_FILES)
    return std::unexpected(Problem{folder, "cannot list it (" + systemErrorText(ended) + ")"});
  return names;
}
