#include "shell/source_folder.h"

#include "platform/path_text.h"

namespace {

bool isFolder(Files& files, const std::string& path) {
  const std::expected<FileStatus, Problem> status = files.stat(path);
  return status && status->kind == FileKind::Folder;
}

}  // namespace

std::string sourceDialogStart(const std::string& lastFolder, const std::string& home,
                              Files& files) {
  // Only a folder from a root is trusted: a relative one would be taken from the working folder.
  if (!isRootedPath(lastFolder)) return home;
  // The root is no folder the user worked in: when nothing below it is left, home is.
  for (std::string folder = withoutTrailingSeparators(lastFolder); !isRootPath(folder);
       folder = withoutTrailingSeparators(folderHolding(folder))) {
    if (isFolder(files, folder)) return folder + "/";
  }
  return home;
}

std::string folderHolding(const std::string& path) {
  const std::string clean = withoutTrailingSeparators(path);
  const size_t slash = lastPathSeparator(clean);
  if (slash == std::string::npos) return {};
  return clean.substr(0, slash) + '/';
}
