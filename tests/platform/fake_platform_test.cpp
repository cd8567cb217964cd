// The test double that later store tests script: answers come in the order given, an
// unexpected dialog throws rather than passing as a cancel, and calls are recorded.
#include "tests/support/fake_platform.h"
#include "tests/support/thrown_code.h"

#include <gtest/gtest.h>

namespace ozlyn::test_support {
namespace {

using ::ozlyn::test_errors::thrownCode;

// Picks are answered in the order queued: a file, then a cancel (nullopt), then a scripted
// failure. A NUL inside the bytes survives. The scripted failure and the unscripted fourth pick
// both throw internal, never a silent cancel. pickCalls counts all four calls, thrown ones
// included.
TEST(FakePlatform, AnswersPicksInTheScriptedOrderThenRefusesUnscriptedOnes) {
  FakePlatform platform;
  platform.pickNext({"export.csv", std::string("a\0b", 3)});
  platform.cancelNextPick();
  platform.failNextPick("Permission denied");

  const std::optional<ImportFile> first = platform.pickImportFile();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->name, "export.csv");
  EXPECT_EQ(first->bytes, std::string("a\0b", 3));
  EXPECT_EQ(platform.pickImportFile(), std::nullopt);
  EXPECT_EQ(thrownCode([&] { (void)platform.pickImportFile(); }), ErrorCode::internal);
  EXPECT_EQ(thrownCode([&] { (void)platform.pickImportFile(); }), ErrorCode::internal);
  EXPECT_EQ(platform.pickCalls(), 4u);
}

// Save answers follow the queue: a path, then nullopt for the cancel, then an Error carrying the
// scripted text verbatim.
TEST(FakePlatform, RecordsEverySaveWhateverItsAnswer) {
  FakePlatform platform;
  platform.saveNextTo("/home/sam/revise.csv");
  platform.cancelNextSave();
  platform.failNextSave("No space left on the disk");

  EXPECT_EQ(platform.saveTextToDisk("revise.csv", "one"), "/home/sam/revise.csv");
  EXPECT_EQ(platform.saveTextToDisk("revise.csv", "two"), std::nullopt);
  try {
    (void)platform.saveTextToDisk("backup.json", "three");
    FAIL() << "the scripted failure did not arrive";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "No space left on the disk");
  }
  // The throwing call is recorded too, with its file name and text, so three calls are seen.
  const auto calls = platform.saveCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2].fileName, "backup.json");
  EXPECT_EQ(calls[2].text, "three");
}

// No script means an open succeeds. A failed open is still listed in opened(), and the reveal
// needs no script.
TEST(FakePlatform, OpensSucceedUntilAFailureIsScripted) {
  FakePlatform platform;
  platform.failNextOpen("no browser");

  EXPECT_EQ(thrownCode([&] { platform.openInBrowser("https://www.ebay.com/itm/1"); }),
            ErrorCode::internal);
  EXPECT_NO_THROW(platform.openInBrowser("https://www.ebay.com/itm/2"));
  platform.revealInFolder("/home/sam/revise.csv");
  EXPECT_EQ(platform.opened(),
            (std::vector<std::string>{"https://www.ebay.com/itm/1", "https://www.ebay.com/itm/2"}));
  EXPECT_EQ(platform.revealed(), std::vector<std::string>{"/home/sam/revise.csv"});
}

// Passing false builds the browser variant, which reports itself as not desktop.
TEST(FakePlatform, PlaysTheBrowserVariantWhenAsked) {
  const FakePlatform web(false);
  EXPECT_FALSE(web.isDesktop());
  EXPECT_EQ(web.platform(), "web");
}

}  // namespace
}  // namespace ozlyn::test_support
