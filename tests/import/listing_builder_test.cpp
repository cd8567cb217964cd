// buildListings: diagnostics for every kind of problem row, and each derived listing field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/import.h"
#include "state/json_codec.h"

namespace ozlyn {
namespace {

using Columns = std::vector<std::string>;
using Rows = std::vector<std::vector<std::string>>;

BuildResult build(const Columns& columns, const Rows& rows) {
  const ParsedTable table = ParsedTable::fromRows(columns, rows);
  return buildListings(table, detectMapping(table).mapping, kImportSource, "imp_test");
}

const Columns kBasic{"ItemID",    "Title", "StartPrice", "Quantity", "ItemSpecifics:Color",
                     "PictureURL"};

TEST(BuildListings, CountsMissingContinuationDuplicateAndMalformedRows) {
  const BuildResult result =
      build(kBasic, {{"123", "Phone", "10", "1", "", "http://a/1.jpg"},
                     {"", "No id", "10", "1"},
                     {"123", " ", "", "", "Red", "https://a/2.jpg|http://a/1.jpg"},
                     {"123", "Again", "10", "1"},
                     {"124", "Bad price", "abc", "1"},
                     {"125", "Bad quantity", "5", "many"},
                     {"126", "Fine", "5", ""}});
  ASSERT_EQ(result.listings.size(), 2u);
  const ImportDiagnostics& d = result.diagnostics;
  EXPECT_EQ(d.totalRows, 7);
  EXPECT_EQ(d.skippedRows, 2);  // the missing item ID and the continuation row
  EXPECT_EQ(d.duplicateRows, 1);
  EXPECT_EQ(d.malformedRows, 3);  // the missing item ID and the two unreadable rows
  EXPECT_EQ(d.warnings, (std::vector<std::string>{
                            "Duplicate item ID \"123\" skipped",
                            "Row for \"124\" has invalid price/quantity and was skipped",
                            "Row for \"125\" has invalid price/quantity and was skipped"}));
  const Listing& first = result.listings[0];
  EXPECT_EQ(first.title, "Phone");  // the first row with an item ID wins
  EXPECT_EQ(first.itemSpecifics.valueOr("Color"), "Red");
  EXPECT_EQ(first.images.items(), (std::vector<Text>{"http://a/1.jpg", "https://a/2.jpg"}));
  EXPECT_EQ(result.listings[1].quantity, 0);  // an empty quantity reads as 0
}

TEST(BuildListings, ContinuationKeepsValuesAlreadyPresent) {
  const BuildResult result =
      build(kBasic, {{"9", "Phone", "1", "1", "Blue"}, {"9", "", "", "", "Red"}});
  EXPECT_EQ(result.listings.at(0).itemSpecifics.valueOr("Color"), "Blue");
  EXPECT_TRUE(result.diagnostics.warnings.empty());
}

TEST(BuildListings, LaterSpecificsColumnWithTheSameNameOverwritesInPlace) {
  const BuildResult result = build({"ItemID", "Title", "Price", "ItemSpecifics:Color",
                                    "ItemSpecifics:Brand", "Attributes:Color"},
                                   {{"1", "t", "1", "Red", "Apple", "Blue"}});
  ASSERT_EQ(result.listings.size(), 1u);
  const auto& entries = result.listings[0].itemSpecifics.entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], (StringMap::Entry{"Color", "Blue"}));
  EXPECT_EQ(entries[1], (StringMap::Entry{"Brand", "Apple"}));
  EXPECT_EQ(result.listings[0].color, "Blue");
}

TEST(BuildListings, KeepsTwentyWarningsButCountsAll) {
  Rows rows;
  for (int i = 0; i < 25; ++i) rows.push_back({"id" + std::to_string(i), "t", "x", "1"});
  const BuildResult result = build(kBasic, rows);
  EXPECT_EQ(result.diagnostics.malformedRows, 25);
  ASSERT_EQ(result.diagnostics.warnings.size(), 20u);
  EXPECT_EQ(result.diagnostics.warnings.back(),
            "Row for \"id19\" has invalid price/quantity and was skipped");
}

struct PriceQuantityCase {
  std::string price;
  std::string quantity;
  std::string expectedPrice;  // empty: malformed
  double expectedQuantity;
};

class PriceQuantityTest : public testing::TestWithParam<PriceQuantityCase> {};

TEST_P(PriceQuantityTest, ReadsOrRejects) {
  const BuildResult result = build(kBasic, {{"1", "t", GetParam().price, GetParam().quantity}});
  if (GetParam().expectedPrice.empty()) {
    EXPECT_TRUE(result.listings.empty());
    EXPECT_EQ(result.diagnostics.malformedRows, 1);
    return;
  }
  ASSERT_EQ(result.listings.size(), 1u);
  EXPECT_EQ(result.listings[0].price, GetParam().expectedPrice);
  EXPECT_EQ(result.listings[0].quantity, GetParam().expectedQuantity);
}

INSTANTIATE_TEST_SUITE_P(Cases, PriceQuantityTest,
                         testing::Values(PriceQuantityCase{"1,234.50", "12.9", "1234.50", 12},
                                         PriceQuantityCase{"-5", "-2", "-5.00", -2},
                                         PriceQuantityCase{"$9.999", " 7 pcs", "10.00", 7},
                                         PriceQuantityCase{"12,5", "+3", "12.50", 3},
                                         PriceQuantityCase{"", "1", "", 0},
                                         PriceQuantityCase{"5", "many", "", 0},
                                         PriceQuantityCase{"5", "-", "", 0}));

struct StatusCase {
  std::string status;
  std::string startTime;
  std::string endTime;
  std::string expected;
};

class StatusTest : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusTest, ComesFromTheStatusOrTheDates) {
  const BuildResult result =
      build({"ItemID", "Title", "Price", "Status", "Start time", "End time"},
            {{"1", "t", "1", GetParam().status, GetParam().startTime, GetParam().endTime}});
  ASSERT_EQ(result.listings.size(), 1u);
  EXPECT_EQ(result.listings[0].status, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatusTest,
    testing::Values(StatusCase{"Unsold", "", "", "unsold"},
                    StatusCase{"Inactive", "", "", "unsold"},
                    StatusCase{"Not Sold", "", "", "unsold"},
                    StatusCase{"Active", "", "", "active"}, StatusCase{"Sold", "", "", "sold"},
                    StatusCase{"Ended", "", "", "ended"},
                    StatusCase{"Scheduled", "", "", "scheduled"},
                    StatusCase{"Draft", "", "", "draft"}, StatusCase{"Paused", "", "", "imported"},
                    StatusCase{"", "", "Jan-02-20 10:00 PST", "ended"},
                    StatusCase{"", "Mar-15-99 14:30:00 PDT", "", "scheduled"},
                    StatusCase{"", "2020-01-01", "2099-01-01T00:00:00Z", "active"},
                    StatusCase{"", "", "", "imported"},
                    StatusCase{"", "", "mar-15-24 14:30", "imported"},  // month must be capitalised
                    StatusCase{"", "", "Foo-15-24 14:30", "imported"},
                    StatusCase{"", "", "not a date", "imported"}));

TEST(BuildListings, DerivesTheListingFields) {
  const Columns columns{"ItemID",
                        "Title",
                        "CustomLabel",
                        "StartPrice",
                        "Quantity",
                        "Currency",
                        "ConditionDisplayName",
                        "ConditionID",
                        "CategoryName",
                        "CategoryID",
                        "ShippingService1Option",
                        "ShippingServiceCost1Option",
                        "HandlingTime",
                        "Location",
                        "Notes",
                        "PictureURL",
                        "ItemSpecifics:Model",
                        "ItemSpecifics:Lock Status",
                        "ItemSpecifics:IMEI",
                        "ItemSpecifics:Serial",
                        "ItemSpecifics:Colour",
                        "ItemSpecifics:",
                        "Listing site"};
  const BuildResult result = build(columns, {{"123456789012",
                                              " Pixel 7 ",
                                              " px7 ",
                                              "219.9",
                                              "3",
                                              "eur",
                                              "Good",
                                              "3000",
                                              "Phones",
                                              "9355",
                                              "",
                                              "0.00",
                                              "2 days",
                                              " Austin ",
                                              "keep me",
                                              "ftp://x | https://a/1.jpg",
                                              "Pixel 7",
                                              "Locked to carrier",
                                              "356938035643809",
                                              "356938035643809",
                                              " Obsidian ",
                                              "ignored",
                                              "US"}});
  ASSERT_EQ(result.listings.size(), 1u);
  const Listing& l = result.listings[0];
  EXPECT_TRUE(l.id.starts_with("ls_"));
  EXPECT_EQ(l.sku, "px7");
  EXPECT_EQ(l.title, "Pixel 7");
  EXPECT_EQ(l.price, "219.90");
  EXPECT_EQ(l.currency, "EUR");
  EXPECT_EQ(l.conditionId, 3000);
  EXPECT_EQ(l.productMetadata.conditionId, 3000);
  EXPECT_EQ(l.categoryName, "Phones");
  EXPECT_EQ(l.shipping.service, "Other");
  EXPECT_EQ(l.shipping.cost, "0.00");
  EXPECT_TRUE(l.shipping.freeShipping);
  EXPECT_EQ(l.shipping.handlingTime, 2);
  EXPECT_EQ(l.images.items(), (std::vector<Text>{"https://a/1.jpg"}));
  EXPECT_EQ(l.itemSpecifics.valueOr("IMEI"),
            "\u2022\u2022\u2022\u2022 \u2022\u2022\u2022\u2022 \u2022\u2022\u2022\u2022 3809");
  EXPECT_EQ(l.itemSpecifics.valueOr("Serial"), "356938035643809");
  EXPECT_FALSE(l.itemSpecifics.contains(""));  // a column with no specifics name is ignored
  EXPECT_EQ(l.brand, "Google");                // inferred from the model
  EXPECT_EQ(l.color, "Obsidian");
  ASSERT_TRUE(l.device.has_value());
  EXPECT_EQ(
      toJsonText(*l.device),
      R"({"manufacturer":"Google","model":"Pixel 7","storage":"","color":"Obsidian","carrier":"","unlocked":false,"batteryHealth":"","condition":""})");
  EXPECT_EQ(l.marketplace.id, "ebay:file");
  EXPECT_EQ(l.marketplace.listingUrl, "https://www.ebay.com/itm/123456789012");
  EXPECT_EQ(l.marketplace.location, "Austin");
  EXPECT_EQ(l.marketplace.sellFormat, std::nullopt);
  // Unmapped and photo columns keep the cell as read; mapped and specifics columns do not.
  EXPECT_EQ(l.marketplace.raw.valueOr("Notes"), "keep me");
  EXPECT_EQ(l.marketplace.raw.valueOr("Listing site"), "US");
  EXPECT_TRUE(l.marketplace.raw.contains("PictureURL"));
  EXPECT_FALSE(l.marketplace.raw.contains("Title"));
  EXPECT_FALSE(l.marketplace.raw.contains("ItemSpecifics:Model"));
  EXPECT_EQ(l.rawSourceData.size(), columns.size());
  EXPECT_EQ(l.rawSourceData.valueOr("Title"), " Pixel 7 ");
  EXPECT_EQ(l.originalHeaders.items(), columns);
  EXPECT_EQ(l.importSource, "ebay:file");
  EXPECT_EQ(l.importJobId, "imp_test");
  EXPECT_EQ(l.validationState, "pending");
  EXPECT_EQ(l.localStatus, "ok");
  EXPECT_EQ(l.createdAt, l.updatedAt);
}

TEST(BuildListings, DefaultsForBlankCells) {
  const BuildResult result = build(
      {"ItemID", "Title", "Price", "ShippingServiceCost1Option", "ConditionID", "Handling time"},
      {{"v-123", "", "1", "", "0", "x"}});
  ASSERT_EQ(result.listings.size(), 1u);
  const Listing& l = result.listings[0];
  EXPECT_EQ(l.title, "Untitled listing");
  EXPECT_EQ(l.currency, "USD");
  EXPECT_EQ(l.shipping.cost, "0.00");
  EXPECT_FALSE(l.shipping.freeShipping);  // blank is not "0.00"
  EXPECT_EQ(l.conditionId, std::nullopt);
  EXPECT_EQ(l.shipping.handlingTime, std::nullopt);
  EXPECT_EQ(l.marketplace.listingUrl, std::nullopt);
  EXPECT_FALSE(l.device.has_value());
}

struct UnlockedCase {
  std::string lockStatus;
  bool unlocked;
};

class UnlockedTest : public testing::TestWithParam<UnlockedCase> {};

TEST_P(UnlockedTest, ReadsTheLockStatus) {
  const BuildResult result =
      build({"ItemID", "Title", "Price", "ItemSpecifics:Brand", "ItemSpecifics:SIM Lock Status"},
            {{"1", "t", "1", "Apple", GetParam().lockStatus}});
  ASSERT_TRUE(result.listings.at(0).device.has_value());
  EXPECT_EQ(result.listings[0].device->find("unlocked")->asBool(), GetParam().unlocked);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnlockedTest,
                         testing::Values(UnlockedCase{"Factory Unlocked", true},
                                         UnlockedCase{"Locked to carrier", false},
                                         UnlockedCase{"Tied to AT&T", false},
                                         UnlockedCase{"", true}, UnlockedCase{"Other", true}));

TEST(BuildListings, FlagsAttentionAndInfersManufacturers) {
  const Columns columns{"ItemID", "Title", "Price", "ItemSpecifics:Model",
                        "ItemSpecifics:Warning note"};
  const BuildResult result = build(columns, {{"1", "t", "1", "Galaxy S22", ""},
                                             {"2", "t", "1", "Redmi Note 12", ""},
                                             {"3", "t", "1", "My Galaxy", ""}});
  ASSERT_EQ(result.listings.size(), 3u);
  EXPECT_EQ(result.listings[0].brand, "Samsung");
  EXPECT_EQ(result.listings[1].brand, "Xiaomi");
  EXPECT_EQ(result.listings[2].brand, std::nullopt);  // "galaxy" only counts at the start
  EXPECT_EQ(result.listings[0].localStatus, "attention");
}

TEST(BuildListings, NoRecognisedColumnsGivesNoListings) {
  const BuildResult result = build({"a", "b"}, {{"1", "2"}, {"3", "4"}});
  EXPECT_TRUE(result.listings.empty());
  EXPECT_EQ(result.diagnostics.skippedRows, 2);
  EXPECT_EQ(result.diagnostics.malformedRows, 2);
}

// Listings view their table's cells and header list instead of copying them: the cells must
// outlive the table, survive a later change to it, and one listing's edit must not reach another.
TEST(BuildListings, RawMapsShareTheTablesCellsAndOutliveIt) {
  std::vector<Listing> listings;
  {
    ParsedTable table = ParsedTable::fromRows(kBasic, {{"1001", "Phone A", "10", "1", "Red", ""},
                                                       {"1002", "Phone B", "20", "2", "", ""}});
    listings =
        buildListings(table, detectMapping(table).mapping, kImportSource, "imp_test").listings;
    ASSERT_EQ(listings.size(), 2u);
    EXPECT_TRUE(listings[0].rawSourceData.sharesCellsWith(listings[1].rawSourceData));
    EXPECT_TRUE(listings[0].originalHeaders.sharesStorageWith(listings[1].originalHeaders));
    table.appendCell("1003");  // the table takes its own copy before it changes
    table.finishRow();
    EXPECT_EQ(table.rowCount(), 3u);
  }
  EXPECT_EQ(listings[0].rawSourceData.valueOr("Title"), "Phone A");
  EXPECT_EQ(listings[1].rawSourceData.valueOr("ItemID"), "1002");
  EXPECT_EQ(listings[1].originalHeaders.items(), kBasic);

  listings[0].rawSourceData = listings[0].rawSourceData.with("Title", "Edited");
  EXPECT_EQ(listings[0].rawSourceData.valueOr("Title"), "Edited");
  EXPECT_EQ(listings[1].rawSourceData.valueOr("Title"), "Phone B");
  EXPECT_EQ(listings[0].rawSourceData.valueOr("ItemID"), "1001");
}

// Values repeated down the rows are stored once: item specifics are rows of one shared cell
// store, equal devices one value, repeated texts one block. Each listing must still read its own
// row, before and after a continuation row adds to an earlier listing's specifics.
TEST(BuildListings, RepeatedValuesAreSharedWhileEachListingKeepsItsOwnRow) {
  const Columns columns{"ItemID",
                        "Title",
                        "StartPrice",
                        "Quantity",
                        "CategoryName",
                        "ItemSpecifics:Brand",
                        "ItemSpecifics:Model",
                        "ItemSpecifics:Color"};
  const std::string category = "Cell Phones & Smartphones";
  const BuildResult result =
      build(columns, {{"1001", "Phone A", "10", "1", category, "Apple", "iPhone 13", "Blue"},
                      {"1002", "Phone B", "20", "2", category, "Apple", "iPhone 13", "Blue"},
                      {"1003", "Phone C", "30", "3", category, "Samsung", "Galaxy S21", ""},
                      {"1003", "", "", "", "", "", "", "Green"}});
  ASSERT_EQ(result.listings.size(), 3u);
  const Listing& a = result.listings[0];
  const Listing& b = result.listings[1];
  const Listing& c = result.listings[2];
  EXPECT_TRUE(a.itemSpecifics.sharesCellsWith(b.itemSpecifics));
  EXPECT_EQ(a.itemSpecifics.entries(),
            (std::vector<StringMap::Entry>{
                {"Brand", "Apple"}, {"Model", "iPhone 13"}, {"Color", "Blue"}}));
  EXPECT_EQ(c.itemSpecifics.entries(),
            (std::vector<StringMap::Entry>{{"Brand", "Samsung"},
                                           {"Model", "Galaxy S21"},
                                           {"Color", "Green"}}));  // filled by the continuation
  EXPECT_EQ(b.itemSpecifics.valueOr("Color"), "Blue");
  EXPECT_EQ(a.device, b.device);
  EXPECT_NE(a.device, c.device);
  EXPECT_EQ(c.model, "Galaxy S21");
  ASSERT_TRUE(a.categoryName && c.categoryName);
  EXPECT_TRUE(a.categoryName->sharesStorageWith(*c.categoryName));
  EXPECT_EQ(*c.categoryName, category);
  EXPECT_EQ(toJsonText(*c.device),
            toJsonText(toJson(DeviceRecord{"Samsung", "Galaxy S21", "", "", "", true, "", ""})));
}

TEST(BuildListings, AShortDelimitedRowKeepsEveryColumnInItsRawRow) {
  const ParsedTable table =
      readDelimitedText("ItemID,Title,StartPrice,Notes\n123,Phone,5\n", DelimitedKind::csv);
  const BuildResult built =
      buildListings(table, detectMapping(table).mapping, kImportSource, "imp_test");
  ASSERT_EQ(built.listings.size(), 1u);
  const Listing& listing = built.listings[0];
  EXPECT_EQ(listing.rawSourceData.size(), 4u);
  EXPECT_EQ(listing.rawSourceData.find("Notes"), std::optional<std::string_view>(""));
  EXPECT_EQ(listing.marketplace.raw.find("Notes"), std::optional<std::string_view>(""));
}

}  // namespace
}  // namespace ozlyn
