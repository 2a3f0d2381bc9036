#include <gtest/gtest.h>

#include "shell/web_links.h"

namespace {

// Catches a Windows path put into a file address as it is written: with '\', without the '/'
// before the drive, or with the drive's colon encoded.
TEST(ResolveWebAddressTest, AWindowsPathBecomesAFileAddressWithItsDrive) {
  struct Case {
    const char* address;
    const char* folder;
    const char* resolved;
  } cases[] = {
      {"C:/page.html", "D:/vc/", "file:///C:/page.html"},
      {"help/index.html#about", "C:\\Program Files\\Video Converter\\",
       "file:///C:/Program%20Files/Video%20Converter/help/index.html#about"},
      {"help\\index.html", "C:\\vc/", "file:///C:/vc/help/index.html"},
      {"\\srv\\page.html", "C:\\vc\\", "file:///srv/page.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(resolveWebAddress(c.address, c.folder), c.resolved);
  }
}

}  // namespace
