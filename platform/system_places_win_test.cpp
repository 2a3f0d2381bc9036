// The Windows seams that answer from the system itself: the program's own folder, the account's
// known folders, whether a stream is a console, and libraries loaded by path.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/executable_path.h"
#include "platform/shared_library.h"
#include "platform/terminal.h"
#include "platform/user_folders.h"
#include "platform/utf8_path.h"
#include "platform/wide_text.h"
#include "tests/support/test_env.h"

namespace {

/// The environment variable `name` as a folder written with '/' and ending in '/'.
std::string variableFolder(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  if (value == nullptr) return {};
  std::string folder = utf8FromWide(value);
  std::replace(folder.begin(), folder.end(), '\\', '/');
  return folder.ends_with('/') ? folder : folder + "/";
}

// Catches a folder that keeps '\' (the program joins its paths with '/'), that ends in a
// separator, or that is not where this very program lies.
TEST(WindowsPlaces, TheExecutableFolderHoldsThisProgram) {
  const std::string folder = executableFolder("elsewhere.exe");
  EXPECT_EQ(folder.find('\\'), std::string::npos) << folder;
  EXPECT_FALSE(folder.ends_with('/'));
  EXPECT_TRUE(std::filesystem::is_regular_file(pathFromUtf8(folder + "/platform_win_tests.exe")))
      << folder;
}

// Catches settings kept in the home folder's root, the kept list in the roaming profile, and
// "My Video" outside Documents; every folder is written with '/' and ends in it.
TEST(WindowsPlaces, TheAccountsFoldersAreItsKnownFolders) {
  const UserFolders folders = currentUserFolders();
  EXPECT_EQ(folders.home, variableFolder(L"USERPROFILE"));
  EXPECT_EQ(folders.config, variableFolder(L"APPDATA") + "videoconverter/");
  EXPECT_EQ(folders.state, variableFolder(L"LOCALAPPDATA") + "videoconverter/");
  for (const std::string& folder :
       {folders.home, folders.config, folders.state, folders.documents}) {
    SCOPED_TRACE(folder);
    EXPECT_TRUE(pathFromUtf8(folder).is_absolute());
    EXPECT_TRUE(folder.ends_with('/'));
    EXPECT_EQ(folder.find('\\'), std::string::npos);
  }
  EXPECT_NE(folders.config, folders.state);
  EXPECT_TRUE(std::filesystem::is_directory(pathFromUtf8(folders.documents))) << folders.documents;
}

// Catches a file or the NUL device (a character device, as a console is) taken for a console,
// on which vconv would draw its live line over and over.
TEST(WindowsPlaces, NeitherAFileNorTheNulDeviceIsATerminal) {
  TempFolder folder;
  std::FILE* file = _wfopen(wideFromUtf8(folder.file("out.txt")).c_str(), L"w");
  ASSERT_NE(file, nullptr);
  EXPECT_FALSE(isTerminal(file));
  std::fclose(file);
  std::FILE* nul = _wfopen(L"NUL", L"w");
  ASSERT_NE(nul, nullptr);
  EXPECT_FALSE(isTerminal(nul));
  std::fclose(nul);
}

// Catches a library name without ".dll", a missing library loaded without a reason, and a
// function looked up wrongly.
TEST(WindowsPlaces, ALibraryLoadsByPathAndHandsOutItsFunctions) {
  EXPECT_EQ(sharedLibraryFileName("preview"), "preview.dll");
  auto kernel = SharedLibrary::load("kernel32.dll");
  ASSERT_TRUE(kernel.has_value()) << problemText(kernel.error());
  const auto processId = kernel->function<DWORD (*)()>("GetCurrentProcessId");
  ASSERT_NE(processId, nullptr);
  EXPECT_EQ(processId(), GetCurrentProcessId());
  EXPECT_EQ(kernel->function<void (*)()>("NoSuchFunction"), nullptr);

  TempFolder folder;
  const auto missing = SharedLibrary::load(folder.file("missing.dll"));
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().what, folder.file("missing.dll"));
  EXPECT_TRUE(missing.error().why.starts_with("cannot be loaded (")) << missing.error().why;
}

}  // namespace
