// What ozlyn-cli does with a command line it cannot follow: usage errors exit 2 and change
// nothing; a failure exits 1 with exactly one line on standard error and nothing on standard
// output; help exits 0.
#include <gtest/gtest.h>

#include "tests/cli/cli_process.h"
#include "tests/support/named_case.h"

namespace ozlyn::cli_test {
namespace {

using ::ozlyn::test_cases::caseName;
using ::ozlyn::test_cases::PrintTo;

struct BadCommandLine {
  std::string name;
  std::vector<std::string> arguments;
  int status;
};

// Every case runs on an inventory of three listings without changes.
const BadCommandLine kBadCommandLines[] = {
    {"noCommand", {}, 2},
    {"unknownCommand", {"frobnicate"}, 2},
    {"unknownOption", {"list", "--colour"}, 2},
    {"optionOfAnotherCommand", {"changes", "--search", "x"}, 2},
    {"missingOperand", {"show"}, 2},
    {"tooManyOperands", {"undo", "now"}, 2},
    {"missingOptionValue", {"list", "--limit"}, 2},
    {"optionGivenTwice", {"list", "--limit", "1", "--limit", "2"}, 2},
    {"limitNotANumber", {"list", "--limit", "ten"}, 2},
    {"unknownPriceMode", {"bulk-price", "double"}, 2},
    {"priceModeWithoutAmount", {"bulk-price", "set"}, 2},
    {"amountNotAPrice", {"bulk-price", "add", "five"}, 2},
    {"round99WithAnAmount", {"bulk-price", "round99", "3"}, 2},
    {"percentNotANumber", {"bulk-price", "increasePercent", "lots"}, 2},
    {"negativeQuantity", {"bulk-qty", "-1"}, 2},
    {"emptyQuantity", {"bulk-qty", ""}, 2},
    {"blankQuantity", {"bulk-qty", " "}, 2},
    {"quantityNotANumber", {"bulk-qty", "abc"}, 2},
    {"emptyAmount", {"bulk-price", "set", ""}, 2},
    {"emptyAmountToAdd", {"bulk-price", "add", " "}, 2},
    {"emptyPercent", {"bulk-price", "decreasePercent", ""}, 2},
    {"forceWithAValue", {"revise", "--force=yes"}, 2},
    {"unknownRevisionFormat", {"revise", "--format", "xml"}, 2},
    {"fieldThatIsNotEdited", {"set", "110000000001", "itemId", "9"}, 2},
    {"mapWithoutColumn", {"import", "listings.csv", "--map", "itemId"}, 2},
    {"unknownItemForShow", {"show", "999"}, 1},
    {"unknownItemForSet", {"set", "999", "price", "5"}, 1},
    {"priceThatIsNoAmount", {"set", "110000000001", "price", "cheap"}, 1},
    {"priceRefusedByTheRules", {"set", "110000000001", "price", "0"}, 1},
    {"quantityNotWhole", {"set", "110000000001", "quantity", "2.5"}, 1},
    {"emptyQuantityForSet", {"set", "110000000001", "quantity", ""}, 1},
    {"titleTooLong", {"set", "110000000001", "title", std::string(81, 'x')}, 1},
    {"photoListNotJson", {"set", "110000000001", "images", "https://x/1.jpg"}, 1},
    {"missingImportFile", {"import", "no-such-file.csv"}, 1},
    {"missingResultReport", {"results", "no-such-report.csv"}, 1},
    {"reviseWithNothingStaged", {"revise", "--out", "update.csv"}, 1},
    {"restoreOfAMissingBackup", {"restore", "ozlyn-backup-2020-01-01T00-00-00-000Z.json"}, 1},
    {"restoreOutsideTheFolder", {"restore", "../ozlyn.db"}, 1},
};

class BadCommandLineTest : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(BadCommandLineTest, ExitsWithItsStatusAndChangesNothing) {
  CliHome home;
  ASSERT_EQ(home.run({"import", fixture("listings.csv")}).status, 0);
  const CliResult before = home.run({"--json", "history"});

  const CliResult result = home.run(GetParam().arguments);
  EXPECT_EQ(result.status, GetParam().status) << result.err;
  EXPECT_TRUE(result.out.empty()) << result.out;
  ASSERT_FALSE(result.errorLines().empty());
  EXPECT_TRUE(result.errorLines().front().starts_with("ozlyn-cli: ")) << result.err;
  if (GetParam().status == 1) {
    EXPECT_EQ(result.errorLines().size(), 1u) << result.err;
  } else {
    EXPECT_NE(result.err.find("--help"), std::string::npos) << result.err;
  }

  EXPECT_EQ(home.run({"--json", "changes"}).out, "[]\n");
  EXPECT_EQ(home.run({"--json", "history"}).out, before.out);
  EXPECT_FALSE(std::filesystem::exists(home.path() / "work" / "update.csv"));
}

INSTANTIATE_TEST_SUITE_P(Cases, BadCommandLineTest, ::testing::ValuesIn(kBadCommandLines),
                         caseName);

TEST(CliFailureTest, TheRuleMessageSaysWhyAValueWasRefused) {
  CliHome home;
  ASSERT_EQ(home.run({"import", fixture("listings.csv")}).status, 0);
  const CliResult result = home.run({"set", "110000000001", "title", std::string(81, 'x')});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("nothing staged"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("80"), std::string::npos) << result.err;
}

TEST(CliFailureTest, AnUnknownItemIsNamed) {
  CliHome home;
  ASSERT_EQ(home.run({"init"}).status, 0);
  const CliResult result = home.run({"show", "123456789"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "ozlyn-cli: no listing has item ID \"123456789\"\n");
}

TEST(CliFailureTest, HelpListsEveryCommandAndEachCommandHasItsOwn) {
  CliHome home;
  const CliResult tool = home.run({"--help"});
  EXPECT_EQ(tool.status, 0);
  const std::vector<std::string> names{
      "import",  "list",   "show",          "set",       "bulk-price", "bulk-qty",
      "changes", "undo",   "clear-changes", "readiness", "revise",     "results",
      "history", "backup", "backups",       "restore",   "init",       "clear-unreadable"};
  for (const std::string& name : names) {
    EXPECT_NE(tool.out.find("\n  " + name + " "), std::string::npos) << name;
    const CliResult own = home.run({name, "--help"});
    EXPECT_EQ(own.status, 0) << name;
    EXPECT_TRUE(own.out.starts_with("usage: ozlyn-cli [--db PATH] [--json] " + name)) << own.out;
  }
  // Help opens no inventory.
  EXPECT_FALSE(std::filesystem::exists(home.configFolder() / "ozlyn.db"));
}

}  // namespace
}  // namespace ozlyn::cli_test
