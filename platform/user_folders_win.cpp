#include <windows.h>
// After windows.h, which it needs.
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>

#include "platform/user_folders.h"
#include "platform/wide_text.h"

namespace {

/// The known folder `id` with '/' separators, as the program writes its paths, and ending in
/// '/'; empty when the account has none.
std::string knownFolder(REFKNOWNFOLDERID id) {
  wchar_t* path = nullptr;
  std::string folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)) && path != nullptr) {
    folder = utf8FromWide(path);
    std::replace(folder.begin(), folder.end(), '\\', '/');
    if (!folder.empty() && !folder.ends_with('/')) folder += '/';
  }
  CoTaskMemFree(path);
  return folder;
}

/// `folder` + "videoconverter/", or empty when there is no folder.
std::string programFolderIn(const std::string& folder) {
  return folder.empty() ? folder : folder + "videoconverter/";
}

}  // namespace

UserFolders currentUserFolders() {
  UserFolders folders;
  folders.home = knownFolder(FOLDERID_Profile);
  folders.config = programFolderIn(knownFolder(FOLDERID_RoamingAppData));
  folders.state = programFolderIn(knownFolder(FOLDERID_LocalAppData));
  folders.documents = knownFolder(FOLDERID_Documents);
  return folders;
}
