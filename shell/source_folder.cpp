#include "shell/source_folder.h"

namespace {

bool isFolder(Files& files, const std::string& path) {
  const std::expected<FileStatus, Problem> status = files.stat(path);
  return status && status->kind == FileKind::Folder;
}

/// `folder` without its trailing '/' ("/" stays as it is).
std::string withoutTrailingSlash(std::string folder) {
  while (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
  return folder;
}

}  // namespace

std::string sourceDialogStart(const std::string& lastFolder, const std::string& home,
                              Files& files) {
  // Only an absolute folder is trusted: a relative one would be taken from the working folder.
  if (!lastFolder.starts_with('/')) return home;
  // The root is no folder the user worked in: when nothing below it is left, home is.
  for (std::string folder = withoutTrailingSlash(lastFolder); folder != "/";
       folder = withoutTrailingSlash(folderHolding(folder))) {
    if (isFolder(files, folder)) return folder + "/";
  }
  return home;
}

std::string folderHolding(const std::string& path) {
  const std::string clean = withoutTrailingSlash(path);
  const size_t slash = clean.rfind('/');
  if (slash == std::string::npos) return {};
  return clean.substr(0, slash + 1);
}
