// The seller's road through ozlyn-cli, one process per step on one database: import, list,
// bulk edits, a single edit, readiness, the revision file, eBay's result report and undo, with
// every --json output checked and the state carried from process to process.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/cli/cli_steps.h"

namespace ozlyn::cli_test {
namespace {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

TEST(CliFlowTest, ImportEditReviseReadResultsAndUndo) {
  CliHome home;

  const JsonValue imported = step(home, {"import", fixture("listings.csv")});
  EXPECT_EQ(textAt(imported, "kind"), "complete");
  EXPECT_EQ(textAt(imported, "fileName"), "listings.csv");
  EXPECT_EQ(numberAt(imported, "listings"), 3);
  EXPECT_EQ(numberAt(imported, "columns"), 8);
  EXPECT_EQ(numberAt(imported, "skipped"), 0);
  ASSERT_NE(imported.find("warnings"), nullptr);
  EXPECT_TRUE(imported.find("warnings")->isArray());

  // The same file again adds nothing: every item ID is there already.
  const JsonValue again = step(home, {"import", fixture("listings.csv")});
  EXPECT_EQ(numberAt(again, "listings"), 0);
  EXPECT_EQ(numberAt(again, "skipped"), 3);

  const JsonValue all = step(home, {"list"});
  EXPECT_EQ(numberAt(all, "count"), 3);
  EXPECT_EQ(numberAt(all, "total"), 3);
  const JsonValue found = step(home, {"list", "--search", "pixel"});
  EXPECT_EQ(numberAt(found, "count"), 1);
  ASSERT_EQ(found.find("rows")->asArray().size(), 1u);
  EXPECT_EQ(textAt(*found.find("rows")->asArray()[0].find("imported"), "itemId"), "110000000003");
  const JsonValue limited = step(home, {"list", "--limit", "2"});
  EXPECT_EQ(numberAt(limited, "count"), 3);
  ASSERT_NE(limited.find("rows"), nullptr);
  EXPECT_EQ(limited.find("rows")->asArray().size(), 2u);

  const JsonValue bulkPrice =
      step(home, {"bulk-price", "increasePercent", "10", "--search", "iphone"});
  EXPECT_EQ(textAt(bulkPrice, "step"), "commit");
  EXPECT_EQ(numberAt(bulkPrice, "selected"), 1);
  EXPECT_EQ(numberAt(bulkPrice, "skipped"), 0);

  const JsonValue set = step(home, {"set", "110000000003", "price", "14"});
  EXPECT_TRUE(set.find("staged") != nullptr && set.find("staged")->asBool());
  EXPECT_EQ(textAt(set, "before"), "12.50");
  EXPECT_EQ(textAt(set, "after"), "14.00");

  const JsonValue bulkQuantity = step(home, {"bulk-qty", "5"});
  EXPECT_EQ(textAt(bulkQuantity, "step"), "commit");
  EXPECT_EQ(numberAt(bulkQuantity, "selected"), 3);

  const std::vector<std::string> staged = stagedChanges(home);
  EXPECT_EQ(staged.size(), 5u);
  EXPECT_EQ(staged[0], "110000000001 price 439.99");
  EXPECT_EQ(staged[1], "110000000003 price 14.00");

  const JsonValue readiness = step(home, {"readiness"});
  EXPECT_NE(textAt(readiness, "status"), "blocked");
  EXPECT_EQ(numberAt(readiness, "checkedListings"), 3);
  EXPECT_EQ(numberAt(readiness, "exportableChanges"), 5);

  const std::filesystem::path out = home.path() / "update.csv";
  const JsonValue revision = step(home, {"revise", "--out", out.string()});
  EXPECT_EQ(textAt(revision, "path"), out.string());
  EXPECT_TRUE(textAt(revision, "fileName").starts_with("ozlyn-revision-"));
  EXPECT_EQ(numberAt(revision, "listingCount"), 3);
  EXPECT_EQ(numberAt(revision, "changeCount"), 5);
  ASSERT_NE(revision.find("hasBlockingErrors"), nullptr);
  EXPECT_FALSE(revision.find("hasBlockingErrors")->asBool());
  const std::string file = readFile(out);
  EXPECT_TRUE(file.starts_with("#INFO,Version=1.0.0")) << file;
  EXPECT_NE(file.find("Revise,,110000000001,Apple iPhone 13 128GB Blue,US,USD,439.99,,5,,,PH-1"),
            std::string::npos)
      << file;

  const JsonValue results = step(home, {"results", fixture("results.csv")});
  EXPECT_EQ(numberAt(results, "success"), 1);
  EXPECT_EQ(numberAt(results, "rejected"), 1);
  EXPECT_EQ(numberAt(results, "warning"), 0);
  EXPECT_EQ(numberAt(results, "attention"), 0);
  EXPECT_EQ(numberAt(results, "unreferenced"), 1);
  // The item eBay updated has its two changes settled; the rejected one keeps its own.
  EXPECT_EQ(numberAt(results, "settledChanges"), 2);
  EXPECT_EQ(stagedChanges(home).size(), 3u);

  // The report is the newest step: undo puts back the two changes it settled.
  const JsonValue undoneReport = step(home, {"undo"});
  EXPECT_EQ(textAt(undoneReport, "step"), "resultReport");
  EXPECT_EQ(numberAt(undoneReport, "restored"), 2);
  EXPECT_EQ(stagedChanges(home).size(), 5u);

  // The newest change came from the quantity bulk edit: undo takes all of it.
  const JsonValue undone = step(home, {"undo"});
  EXPECT_EQ(textAt(undone, "step"), "bulkOperation");
  EXPECT_EQ(numberAt(undone, "undone"), 3);
  EXPECT_EQ(stagedChanges(home),
            (std::vector<std::string>{"110000000001 price 439.99", "110000000003 price 14.00"}));

  const JsonValue history = step(home, {"history"});
  ASSERT_TRUE(history.isArray());
  ASSERT_FALSE(history.asArray().empty());
  EXPECT_EQ(textAt(history.asArray().front(), "kind"), "undo");

  // The next undo takes the single edit, then the price bulk edit; then there is nothing left.
  EXPECT_EQ(numberAt(step(home, {"undo"}), "undone"), 1);
  EXPECT_EQ(numberAt(step(home, {"undo"}), "undone"), 1);
  const JsonValue nothing = step(home, {"undo"});
  EXPECT_EQ(numberAt(nothing, "undone"), 0);
  ASSERT_NE(nothing.find("step"), nullptr);
  EXPECT_TRUE(nothing.find("step")->isNull());
  EXPECT_TRUE(stagedChanges(home).empty());
}

TEST(CliFlowTest, AnUnchangedValueStagesNothingAndSaysSo) {
  CliHome home;
  ASSERT_EQ(home.run({"import", fixture("listings.csv")}).status, 0);
  const CliResult same = home.run({"set", "110000000002", "price", "249"});
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_NE(same.out.find("Nothing staged"), std::string::npos) << same.out;
  EXPECT_TRUE(stagedChanges(home).empty());

  const JsonValue quantity = step(home, {"set", "110000000002", "quantity", "4"});
  EXPECT_TRUE(quantity.find("staged")->asBool());
  EXPECT_EQ(stagedChanges(home), std::vector<std::string>{"110000000002 quantity 4"});
}

TEST(CliFlowTest, ReviseWritesTheProposedNameInTheCurrentFolderByDefault) {
  CliHome home;
  ASSERT_EQ(home.run({"import", fixture("listings.csv")}).status, 0);
  ASSERT_EQ(home.run({"set", "110000000002", "price", "199.5"}).status, 0);
  const JsonValue revision = step(home, {"revise", "--format", "ozlyn-json"});
  const std::string fileName = textAt(revision, "fileName");
  EXPECT_TRUE(fileName.ends_with(".json")) << fileName;
  EXPECT_EQ(textAt(revision, "path"), (home.path() / "work" / fileName).string());
  EXPECT_NE(readFile(home.path() / "work" / fileName).find("\"schema\": \"ozlyn-revision\""),
            std::string::npos);
}

}  // namespace
}  // namespace ozlyn::cli_test
