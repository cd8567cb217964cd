// The palette's listing search through a real store: stored order, the fields it reads (not
// item specifics, not staged values), the trimmed and lower-cased query, and its two limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/inventory/palette_listings.h"
#include "tests/store/inventory/inventory_test_support.h"
#include "tests/support/named_case.h"

namespace ozlyn {
namespace {

using inventory_test::InventoryStore;
using Ids = std::vector<std::string>;

Ids idsOf(const JsonValue& rows) {
  Ids ids;
  for (const JsonValue& row : rows.asArray()) ids.push_back(row.find("id")->asString());
  return ids;
}

JsonValue found(InventoryStore& inventory, const std::string& query) {
  return inventory.run([&](StoreSession& s) { return paletteListings(s, query); });
}

struct PaletteCase {
  std::string name;
  std::string query;
  Ids expected;
};
using ::ozlyn::test_cases::PrintTo;

class PaletteListingsTest : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(PaletteListingsTest, FindsTheListingsInStoredOrder) {
  InventoryStore inventory;
  EXPECT_EQ(idsOf(found(inventory, GetParam().query)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, PaletteListingsTest,
    ::testing::Values(
        PaletteCase{"EmptyGivesTheFirstFive", "", {"ls_1", "ls_2", "ls_3", "ls_4", "ls_5"}},
        PaletteCase{"WhiteSpaceIsEmpty", "  \t ", {"ls_1", "ls_2", "ls_3", "ls_4", "ls_5"}},
        PaletteCase{"TitleInStoredOrderNotCreationOrder", "CHARGER", {"ls_4", "ls_5"}},
        PaletteCase{"ItemId", " 1003 ", {"ls_3"}}, PaletteCase{"Sku", "item 10", {"ls_1", "ls_3"}},
        PaletteCase{"Model", "iphone", {"ls_1"}}, PaletteCase{"Category", "tablets", {"ls_6"}},
        PaletteCase{"AccentedLetterFoldsItsCase", "ÉCRAN", {"ls_2"}},
        PaletteCase{"AcrossFieldsJoinedBySpaces", "128gb 1001", {"ls_1"}},
        PaletteCase{"ItemSpecificsAreNotSearched", "midnight", {}},
        PaletteCase{"NotAcrossTheLastOwnFieldIntoItemSpecifics", "specs midnight", {}},
        PaletteCase{"NothingMatches", "zzz", {}}),
    test_cases::caseName);

TEST(PaletteListingsRowTest, ShowsTheImportedValuesEvenWhenATitleIsStaged) {
  InventoryStore inventory;
  ASSERT_TRUE(inventory.stage("ls_2", "title", JsonValue("Glass screen")));
  EXPECT_EQ(idsOf(found(inventory, "glass")), Ids{});
  const JsonValue rows = found(inventory, "1002");
  ASSERT_EQ(rows.asArray().size(), 1u);
  EXPECT_EQ(rows.asArray()[0].find("title")->asString(), "Écran case");
  EXPECT_EQ(rows.asArray()[0].find("itemId")->asString(), "1002");
  EXPECT_EQ(rows.asArray()[0].find("sku")->asString(), "item 2");
}

TEST(PaletteListingsLimitTest, GivesTheFirstTwentyFound) {
  std::string listings;
  for (int i = 1; i <= 25; ++i) {
    if (i > 1) listings += ",";
    listings += R"({"id":"w)" + std::to_string(i) + R"(","itemId":")" + std::to_string(5000 + i) +
                R"(","title":"Widget )" + std::to_string(i) + R"(","price":"1.00"})";
  }
  InventoryStore inventory(*normaliseState(R"({"schemaVersion":3,"listings":[)" + listings + "]}"));
  const Ids ids = idsOf(found(inventory, "widget"));
  ASSERT_EQ(ids.size(), kFoundPaletteListings);
  EXPECT_EQ(ids.front(), "w1");
  EXPECT_EQ(ids.back(), "w20");
}

}  // namespace
}  // namespace ozlyn
