// eBay's result report through ozlyn-cli, one process per step on one database: only what the
// written revision file sent is settled, eBay's accepted value becomes the imported one, rows
// for listings with nothing sent are told, undo puts the report's work back, and a file that
// is no report is refused with nothing changed.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/cli/cli_steps.h"

namespace ozlyn::cli_test {
namespace {

std::string writeFile(const CliHome& home, const std::string& name, const std::string& text) {
  const std::filesystem::path path = home.path() / name;
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

// The imported (stored) listing the search finds first: "price localStatus".
std::string imported(const CliHome& home, const std::string& search) {
  const JsonValue page = step(home, {"list", "--search", search});
  const JsonValue* rows = page.find("rows");
  if (rows == nullptr || !rows->isArray() || rows->asArray().empty()) return "<none>";
  const JsonValue* listing = rows->asArray().front().find("imported");
  if (listing == nullptr) return "<none>";
  return textAt(*listing, "price") + " " + textAt(*listing, "localStatus");
}

const std::string kReport =
    "#INFO,Version=1.0.0,Template= eBay-active-revise-price-quantity-download_US,,,\r\n"
    "Action,Item number,Custom label (SKU),Status,Error and Warning Message\r\n"
    "Revise,110000000001,PH-1,Success,\r\n"
    "Revise,110000000002,PH-2,Success,\r\n"
    "Revise,110000000003,CASE-7,Failure,Price is below the minimum\r\n";

TEST(CliResultsTest, SettlesOnlyWhatTheFileSentAndUndoPutsItBack) {
  CliHome home;
  ASSERT_EQ(home.run({"import", fixture("listings.csv")}).status, 0);
  const std::string before = imported(home, "iphone");
  step(home, {"set", "110000000001", "price", "420"});
  step(home, {"set", "110000000001", "title", "Apple iPhone 13 128GB Blue, boxed"});
  step(home, {"revise", "--out", (home.path() / "update.csv").string()});
  step(home, {"set", "110000000001", "quantity", "7"});  // staged after the file was written

  const JsonValue results = step(home, {"results", writeFile(home, "report.csv", kReport)});
  EXPECT_EQ(numberAt(results, "success"), 2);
  EXPECT_EQ(numberAt(results, "rejected"), 1);
  EXPECT_EQ(numberAt(results, "settledChanges"), 1);
  EXPECT_EQ(numberAt(results, "nothingSent"), 2);  // 002 and 003 were never in the file
  ASSERT_NE(results.find("ambiguousLabels"), nullptr);
  EXPECT_TRUE(results.find("ambiguousLabels")->asArray().empty());
  EXPECT_EQ(stagedChanges(home),
            (std::vector<std::string>{"110000000001 title Apple iPhone 13 128GB Blue, boxed",
                                      "110000000001 quantity 7"}));
  EXPECT_EQ(imported(home, "iphone"), "420.00 updated");
  const JsonValue shown = step(home, {"show", "110000000003"});
  const JsonValue* result = shown.find("listing")->find("result");
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(textAt(*result, "message"), "Price is below the minimum");

  const JsonValue undone = step(home, {"undo"});
  EXPECT_EQ(textAt(undone, "step"), "resultReport");
  EXPECT_EQ(numberAt(undone, "restored"), 1);
  EXPECT_EQ(textAt(undone, "title"), "Undid result report report.csv (1 staged change restored)");
  EXPECT_EQ(stagedChanges(home).size(), 3u);
  EXPECT_EQ(imported(home, "iphone"), before);
  // Undone once: the next undo takes the newest edit.
  EXPECT_EQ(textAt(step(home, {"undo"}), "step"), "change");
  EXPECT_EQ(stagedChanges(home).size(), 2u);
}

TEST(CliResultsTest, TellsInWordsWhatWasNotSettled) {
  CliHome home;
  ASSERT_EQ(home.run({"import", fixture("listings.csv")}).status, 0);
  const CliResult result = home.run({"results", writeFile(home, "report.csv", kReport)});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("3 rows matched listings with nothing sent."), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("0 staged changes settled."), std::string::npos) << result.out;

  const std::string one = "Item number,Status\n110000000002,Success\n";
  const CliResult single = home.run({"results", writeFile(home, "one.csv", one)});
  EXPECT_NE(single.out.find("1 row matched a listing with nothing sent."), std::string::npos)
      << single.out;
}

TEST(CliResultsTest, AFileThatIsNoReportIsRefusedAndChangesNothing) {
  CliHome home;
  ASSERT_EQ(home.run({"import", fixture("listings.csv")}).status, 0);
  step(home, {"set", "110000000001", "price", "420"});
  const JsonValue history = step(home, {"history"});

  std::string bytes(2048, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 256);
  const CliResult refused = home.run({"results", writeFile(home, "noise.csv", bytes)});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("is not an eBay result report"), std::string::npos) << refused.err;
  EXPECT_EQ(stagedChanges(home), std::vector<std::string>{"110000000001 price 420.00"});
  EXPECT_EQ(step(home, {"history"}), history);
}

}  // namespace
}  // namespace ozlyn::cli_test
