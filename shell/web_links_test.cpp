/*
 * Checks resolveWebAddress against a table of addresses and folders, and openWebPage through a
 * fake shell and prompter with a Skin.ini written into a temporary program folder. It also checks
 * the shipped default pages against the staged program folder. Each table case runs under
 * SCOPED_TRACE, so a failure names its case.
 */
#include "shell/web_links.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/fake_seams.h"
#include "tests/support/test_env.h"

namespace {

// The expected strings show a scheme address kept even with a space, while file paths turn ' '
// into %20, a quote into %27, '%' into %25 and each byte of a non-ASCII name into its own escape.
TEST(ResolveWebAddressTest, KeepsSchemesAndTurnsFilesIntoFileAddresses) {
  struct Case {
    const char* name;
    std::string address;
    std::string folder;
    std::string resolved;
  } cases[] = {
      {"web page", "https://example.org/a b", "/opt/vc/", "https://example.org/a b"},
      {"mail", "mailto:help@example.org", "/opt/vc/", "mailto:help@example.org"},
      {"file address", "file:///x/y.html", "/opt/vc/", "file:///x/y.html"},
      {"empty", "", "/opt/vc/", ""},
      {"relative page", "help/index.html", "/opt/vc/", "file:///opt/vc/help/index.html"},
      {"fragment kept", "help/index.html#about", "/opt/vc/",
       "file:///opt/vc/help/index.html#about"},
      {"blank and quote", "help/index.html", "/home/a b/it's/",
       "file:///home/a%20b/it%27s/help/index.html"},
      {"percent and hash in folder name", "p.html", "/x/100%/", "file:///x/100%25/p.html"},
      {"non-ASCII folder", "p.html", "/home/\xC3\xA9t\xC3\xA9/",
       "file:///home/%C3%A9t%C3%A9/p.html"},
      {"absolute file", "/srv/page.html", "/opt/vc/", "file:///srv/page.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(resolveWebAddress(c.address, c.folder), c.resolved);
  }
}

TEST(OpenWebPageTest, EachCommandOpensItsAddress) {
  TempFolder folder;
  const ProgramPaths paths = programPathsFor(folder.path().string(), "videoconverter");
  // helpPage comes from the function under test, so these cases check which address is chosen, not
  // how it is encoded.
  const std::string helpPage = resolveWebAddress("help/index.html", paths.folder);
  ProductInfo product{"https://example.org/first", "https://example.org/home",
                      "https://example.org/support"};
  // The cases show a section and key matched whatever their letter case ("[about]", "WEB"), a
  // missing section or file falling back to the default page with its fragment, and an empty value
  // opening nothing.
  struct Case {
    const char* name;
    const char* layout;  ///< Skin.ini text, or null for no file
    WebCommand command;
    std::string opened;  ///< empty: nothing opened
  } cases[] = {
      {"help uses the product record", "", WebCommand::Help, product.supportLink},
      {"support from the file", "[Support]\nweb=https://example.org/s\n",
       WebCommand::FeedbackAndSupport, "https://example.org/s"},
      {"about from the file", "[about]\nWEB=https://example.org/a\n", WebCommand::About,
       "https://example.org/a"},
      {"website from the file", "[website]\nweb=https://example.org/w\n", WebCommand::Website,
       "https://example.org/w"},
      {"website without its section", "[Support]\nweb=https://example.org/s\n", WebCommand::Website,
       helpPage},
      {"support without a file", nullptr, WebCommand::FeedbackAndSupport, helpPage + "#support"},
      {"about without a file", nullptr, WebCommand::About, helpPage + "#about"},
      {"relative address in the file", "[website]\nweb=help/other.html\n", WebCommand::Website,
       resolveWebAddress("help/other.html", paths.folder)},
      {"empty address opens nothing", "[website]\nweb=\n", WebCommand::Website, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the file first keeps one case's layout from reaching the next case; on a missing
    // file remove just returns false.
    std::filesystem::remove(folder.file(kLayoutFileName));
    // The temporary ofstream is flushed and closed at the end of this statement, before LayoutFile
    // reads the folder.
    if (c.layout != nullptr) std::ofstream(folder.file(kLayoutFileName)) << c.layout;
    FakeShell shell;
    FakePrompter prompter;
    openWebPage(c.command, LayoutFile(paths), product, paths, shell, prompter);
    EXPECT_TRUE(prompter.shown.empty()) << "an opening that succeeds shows no box";
    if (c.opened.empty()) {
      EXPECT_TRUE(shell.urlsOpened.empty());
      continue;
    }
    ASSERT_EQ(shell.urlsOpened.size(), 1u);
    EXPECT_EQ(shell.urlsOpened[0], c.opened);
  }
}

TEST(OpenWebPageTest, HelpWithoutProductRecordOpensNothing) {
  TempFolder folder;
  const ProgramPaths paths = programPathsFor(folder.path().string(), "videoconverter");
  FakeShell shell;
  FakePrompter prompter;
  openWebPage(WebCommand::Help, LayoutFile(paths), ProductInfo{}, paths, shell, prompter);
  EXPECT_TRUE(shell.urlsOpened.empty());
}

// Catches a page that fails to open in silence, or a box that hides the address the user
// would open by hand.
TEST(OpenWebPageTest, APageNoProgramOpensShowsOneBoxWithTheAddressAndWhy) {
  TempFolder folder;
  const ProgramPaths paths = programPathsFor(folder.path().string(), "videoconverter");
  std::ofstream(folder.file(kLayoutFileName)) << "[website]\nweb=https://example.org/w\n";
  FakeShell shell;
  // With the fake shell set to fail, the single box must read "No program could open " + address +
  // ": " + the problem's two parts joined by ": " + ".".
  shell.outcome = std::unexpected(Problem{"cannot run xdg-open", "it is not installed"});
  FakePrompter prompter;
  openWebPage(WebCommand::Website, LayoutFile(paths), ProductInfo{}, paths, shell, prompter);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].kind, "error");
  EXPECT_EQ(prompter.shown[0].text,
            "No program could open https://example.org/w: cannot run xdg-open: it is not "
            "installed.");
}

// The product record is read from the staged program folder and the layout from an empty folder,
// so every command falls back to its default. Each address is turned back into a path that must
// exist.
TEST(ShippedHelpPage, EveryDefaultAddressNamesAShippedFile) {
  const ProgramPaths paths = programPathsFor(stagedProgramFolder(), "videoconverter");
  FakeTextLookup texts;
  FakePrompter prompter;
  const ProductInfo product = readProductInfo(paths, texts, prompter);
  TempFolder empty;
  const LayoutFile noLayout(programPathsFor(empty.path().string(), "videoconverter"));
  for (const WebCommand command :
       {WebCommand::Help, WebCommand::FeedbackAndSupport, WebCommand::About, WebCommand::Website}) {
    SCOPED_TRACE(static_cast<int>(command));
    std::string address = webAddressFor(command, noLayout, product, paths);
    // This also requires the staged record's support link to name a shipped file rather than a web
    // page.
    ASSERT_TRUE(address.starts_with("file://"));
    address = address.substr(std::string("file://").size());
    address = address.substr(0, address.find('#'));
    // A drive letter comes after the path's own '/': "/C:/x/help/index.html".
    if (address.size() > 2 && address[2] == ':') address.erase(0, 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(address)) << address;
  }
}

}  // namespace
