// Revealing a saved file and opening a web address through the opener service: the arguments
// sent, a reveal that never fails for its caller, and an open failure that does reach it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/platform/desktop_platform_fixture.h"
#include "tests/support/thrown_code.h"

namespace ozlyn::testing {
namespace {

// The path goes as the only element of a "paths" array, sent to the main window's opener.
TEST_F(DesktopPlatformTest, RevealSendsThePathAsTheOnlyElement) {
  opener.succeedNext();
  const std::string path = (downloads / "revise.csv").string();

  adapter->revealInFolder(path);

  const auto sent = opener.requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].service, "opener");
  EXPECT_EQ(sent[0].command, "reveal_item_in_dir");
  EXPECT_EQ(sent[0].windowLabel, "main");
  expectJson(sent[0].argsJson, R"({"paths": [")" + path + R"("]})");
}

// The opener fails, yet the caller sees no exception. The single recorded request proves the
// reveal was still attempted, not skipped.
TEST_F(DesktopPlatformTest, RevealOfAMissingFileIsSilentWhenTheOpenerFails) {
  const std::string gone = (downloads / "gone.csv").string();
  opener.failNext("\"" + gone + "\" does not exist");

  EXPECT_NO_THROW(adapter->revealInFolder(gone));
  EXPECT_EQ(opener.requests().size(), 1u);
}

// An address goes as {"url": …} with the open_url command.
TEST_F(DesktopPlatformTest, OpenInBrowserSendsTheAddress) {
  opener.succeedNext();

  adapter->openInBrowser("https://www.ebay.com/sh/lst/active");

  const auto sent = opener.requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].command, "open_url");
  EXPECT_EQ(sent[0].windowLabel, "main");
  expectJson(sent[0].argsJson, R"({"url": "https://www.ebay.com/sh/lst/active"})");
}

// Unlike a reveal, a failed open throws. The host's code and text pass through unchanged.
TEST_F(DesktopPlatformTest, OpenInBrowserFailureReachesTheCallerWithTheHostText) {
  opener.failNext("no application is registered for https addresses");

  try {
    adapter->openInBrowser("https://www.ebay.com/itm/1234");
    FAIL() << "a failed open was reported as done";
  } catch (const Error& error) {
    EXPECT_EQ(error.code(), ErrorCode::internal);
    EXPECT_STREQ(error.what(), "no application is registered for https addresses");
  }
}

TEST_F(DesktopPlatformTest, IsTheDesktopVariant) {
  EXPECT_TRUE(adapter->isDesktop());
  EXPECT_EQ(adapter->platform(), "desktop");
}

// Swapping the dialog and opener arguments throws std::invalid_argument at construction, instead
// of sending commands to the wrong service later.
TEST_F(DesktopPlatformTest, IsNotBuiltOverServicesSwappedByMistake) {
  EXPECT_THROW((void)makeDesktopPlatform(opener, dialog, scope), std::invalid_argument);
}

}  // namespace
}  // namespace ozlyn::testing
