#include <gtest/gtest.h>

#include "shell/web_links.h"

namespace {

// On POSIX systems "C:" names no drive: such an address is a file in the program folder.
TEST(ResolveWebAddressTest, ADriveLikeColonIsNoSchemeAndNoDrive) {
  EXPECT_EQ(resolveWebAddress("C:/page.html", "/opt/vc/"), "file:///opt/vc/C%3A/page.html");
}

}  // namespace
