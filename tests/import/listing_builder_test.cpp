// buildListings: diagnostics for every kind of problem row, and each derived listing field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/import.h"
#include "state/json_codec.h"
#include "tests/import/workbook_builder.h"
#include "tests/support/named_case.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_cases::PrintTo;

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
  EXPECT_EQ(first.images.toVector(), (std::vector<Text>{"http://a/1.jpg", "https://a/2.jpg"}));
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

// A Seller Hub export lists a multi-variation listing as one row per variation under the same
// item ID. Until variations are imported, each dropped one is named by line, SKU and variation.
struct RepeatedRowCase {
  const char* name;
  Columns columns;
  Rows rows;
  std::vector<std::string> expectedWarnings;
};

class RepeatedRowTest : public testing::TestWithParam<RepeatedRowCase> {};

TEST_P(RepeatedRowTest, NamesEachDroppedRowOnce) {
  const BuildResult result = build(GetParam().columns, GetParam().rows);
  ASSERT_EQ(result.listings.size(), 1u);
  EXPECT_EQ(result.listings[0].sku, GetParam().rows[0][3]);  // the first row still wins
  EXPECT_EQ(result.diagnostics.duplicateRows,
            static_cast<std::int64_t>(GetParam().rows.size()) - 1);
  EXPECT_EQ(result.diagnostics.warnings, GetParam().expectedWarnings);
}

const Columns kSellerHub{"Item number",        "Title",         "Variation details",
                         "Custom label (SKU)", "Current price", "Available quantity"};

INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatedRowTest,
    testing::Values(
        RepeatedRowCase{"sellerHubVariations",
                        kSellerHub,
                        {{"123", "Case", "", "CASE", "9.99", "5"},
                         {"123", "Case", "Color:Red", "CASE-RED", "9.99", "2"},
                         {"123", "Case", "Color:Blue", "CASE-BLUE", "9.99", "3"}},
                        {"Row 3: variation \"Color:Red\" (SKU \"CASE-RED\") of item \"123\" "
                         "skipped: variations are not imported yet",
                         "Row 4: variation \"Color:Blue\" (SKU \"CASE-BLUE\") of item \"123\" "
                         "skipped: variations are not imported yet"}},
        RepeatedRowCase{"variationWithoutSku",
                        kSellerHub,
                        {{"123", "Case", "", "CASE", "9.99", "5"},
                         {"123", "Case", " Size=M ", "", "9.99", "2"}},
                        {"Row 3: variation \"Size=M\" of item \"123\" skipped: variations are "
                         "not imported yet"}},
        RepeatedRowCase{"fileExchangeRelationshipDetails",
                        {"ItemID", "Title", "RelationshipDetails", "CustomLabel", "StartPrice"},
                        {{"7", "Shirt", "", "SH", "5"}, {"7", "Shirt", "Size=L", "SH-L", "5"}},
                        {"Row 3: variation \"Size=L\" (SKU \"SH-L\") of item \"7\" skipped: "
                         "variations are not imported yet"}},
        // A plain repeat is no variation, even in a file that has the column.
        RepeatedRowCase{"repeatWithEmptyVariation",
                        kSellerHub,
                        {{"123", "Case", "", "CASE", "9.99", "5"},
                         {"123", "Case again", "", "CASE-2", "9.99", "2"}},
                        {"Duplicate item ID \"123\" skipped"}},
        RepeatedRowCase{"repeatWithoutVariationColumn",
                        {"ItemID", "Title", "Price", "SKU"},
                        {{"9", "A", "1", "S1"}, {"9", "B", "1", "S2"}},
                        {"Duplicate item ID \"9\" skipped"}}),
    ::ozlyn::test_cases::caseName);

struct PriceQuantityCase {
  const char* name;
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

INSTANTIATE_TEST_SUITE_P(
    Cases, PriceQuantityTest,
    testing::Values(
        PriceQuantityCase{"thousandsCommaAndFractionalQuantity", "1,234.50", "12.9", "1234.50", 12},
        PriceQuantityCase{"negativePriceAndQuantity", "-5", "-2", "-5.00", -2},
        PriceQuantityCase{"priceRoundedAndQuantityWithUnit", "$9.999", " 7 pcs", "10.00", 7},
        PriceQuantityCase{"decimalCommaAndPlusSign", "12,5", "+3", "12.50", 3},
        PriceQuantityCase{"emptyPrice", "", "1", "", 0},
        PriceQuantityCase{"wordQuantity", "5", "many", "", 0},
        PriceQuantityCase{"signAloneQuantity", "5", "-", "", 0},
        // Too large to hold as a number: malformed, never infinity.
        PriceQuantityCase{"fourHundredDigitQuantity", "5", std::string(400, '9'), "", 0},
        PriceQuantityCase{"largestExactQuantity", "5", "9007199254740991", "5.00",
                          9007199254740991.0},
        PriceQuantityCase{"quantityPastExactNumbers", "5", "9007199254740992", "", 0},
        PriceQuantityCase{"negativeFourHundredDigitQuantity", "5", "-" + std::string(400, '9'), "",
                          0},
        PriceQuantityCase{"europeanPrice", "1.234,56", "1", "1234.56", 1}),
    ::ozlyn::test_cases::caseName);

struct StatusCase {
  const char* name;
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
    testing::Values(
        StatusCase{"unsold", "Unsold", "", "", "unsold"},
        StatusCase{"inactiveIsUnsold", "Inactive", "", "", "unsold"},
        StatusCase{"notSoldIsUnsold", "Not Sold", "", "", "unsold"},
        StatusCase{"active", "Active", "", "", "active"},
        StatusCase{"sold", "Sold", "", "", "sold"}, StatusCase{"ended", "Ended", "", "", "ended"},
        StatusCase{"scheduled", "Scheduled", "", "", "scheduled"},
        StatusCase{"draft", "Draft", "", "", "draft"},
        StatusCase{"unknownWordIsImported", "Paused", "", "", "imported"},
        StatusCase{"pastEndTimeIsEnded", "", "", "Jan-02-20 10:00 PST", "ended"},
        StatusCase{"futureStartTimeIsScheduled", "", "Mar-15-99 14:30:00 PDT", "", "scheduled"},
        StatusCase{"runningDatesAreActive", "", "2020-01-01", "2099-01-01T00:00:00Z", "active"},
        StatusCase{"noStatusNoDatesIsImported", "", "", "", "imported"},
        StatusCase{"lowerCaseMonthIsNoDate", "", "", "mar-15-24 14:30",
                   "imported"},  // month must be capitalised
        StatusCase{"unknownMonthIsNoDate", "", "", "Foo-15-24 14:30", "imported"},
        StatusCase{"unreadableEndTimeIsNoDate", "", "", "not a date", "imported"},
        // Dates that do not exist are no dates, whichever form they come in.
        StatusCase{"february31stIsNoDate", "", "", "2020-02-31", "imported"},
        StatusCase{"hour24IsNoDate", "", "", "2020-01-02T24:00:00Z", "imported"},
        StatusCase{"ebayFebruary31stIsNoDate", "", "", "Feb-31-20 10:00 PST", "imported"},
        StatusCase{"spaceForTAndOffsetWithoutColon", "", "", "2020-01-02 10:00:00-0800", "ended"}),
    ::ozlyn::test_cases::caseName);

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
  EXPECT_EQ(l.images.toVector(), (std::vector<Text>{"https://a/1.jpg"}));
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
  EXPECT_EQ(l.originalHeaders.toVector(), columns);
  EXPECT_EQ(l.importSource, "ebay:file");
  EXPECT_EQ(l.importJobId, "imp_test");
  EXPECT_EQ(l.validationState, "pending");
  EXPECT_EQ(l.localStatus, "ok");
  EXPECT_EQ(l.createdAt, l.updatedAt);
}

// The same fault as an oversized quantity, in the fields that are left unset instead.
TEST(BuildListings, NumbersTooLargeToHoldLeaveTheirFieldsUnset) {
  const std::string huge(400, '9');
  const BuildResult result =
      build({"ItemID", "Title", "Price", "Quantity", "ConditionID", "Handling time"},
            {{"1", "t", "1", "2", huge, huge}});
  ASSERT_EQ(result.listings.size(), 1u);
  const Listing& l = result.listings[0];
  EXPECT_EQ(l.quantity, 2);
  EXPECT_EQ(l.conditionId, std::nullopt);
  EXPECT_EQ(l.productMetadata.conditionId, std::nullopt);
  EXPECT_EQ(l.shipping.handlingTime, std::nullopt);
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
  const char* name;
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
                         testing::Values(UnlockedCase{"factoryUnlocked", "Factory Unlocked", true},
                                         UnlockedCase{"lockedToCarrier", "Locked to carrier",
                                                      false},
                                         UnlockedCase{"tiedToCarrier", "Tied to AT&T", false},
                                         UnlockedCase{"emptyIsUnlocked", "", true},
                                         UnlockedCase{"otherWordIsUnlocked", "Other", true}),
                         ::ozlyn::test_cases::caseName);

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
  EXPECT_EQ(listings[1].originalHeaders.toVector(), kBasic);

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

// Seller Hub's own templates: "C:Brand", and "*C:Brand" for a required specific.
TEST(BuildListings, ReadsSellerHubTemplateSpecifics) {
  const BuildResult result =
      build({"Item number", "Title", "Start price", "*C:Brand", "C:Model", "C:Storage Capacity"},
            {{"1", "Phone", "100", "Apple", "iPhone 13", "128 GB"}});
  ASSERT_EQ(result.listings.size(), 1u);
  const Listing& l = result.listings[0];
  EXPECT_EQ(l.itemSpecifics.entries(),
            (std::vector<StringMap::Entry>{
                {"Brand", "Apple"}, {"Model", "iPhone 13"}, {"Storage Capacity", "128 GB"}}));
  EXPECT_EQ(l.brand, "Apple");
  EXPECT_EQ(l.model, "iPhone 13");
  EXPECT_EQ(l.storage, "128 GB");
  EXPECT_FALSE(l.marketplace.raw.contains("*C:Brand"));
}

// A continuation row over many specifics: merged in one pass, values kept by position.
TEST(BuildListings, ContinuationOverManySpecificsFillsOnlyTheEmptyOnes) {
  Columns columns{"ItemID", "Title", "Price"};
  std::vector<std::string> first{"7", "Phone", "1"}, continuation{"7", "", ""};
  for (int i = 0; i < 2000; ++i) {
    columns.push_back("ItemSpecifics:S" + std::to_string(i));
    first.push_back(i % 2 == 0 ? "a" + std::to_string(i) : "");
    continuation.push_back("b" + std::to_string(i));
  }
  const BuildResult result = build(columns, {first, continuation});
  ASSERT_EQ(result.listings.size(), 1u);
  const StringMap& specifics = result.listings[0].itemSpecifics;
  ASSERT_EQ(specifics.size(), 2000u);
  EXPECT_EQ(specifics.valueOr("S0"), "a0");
  EXPECT_EQ(specifics.valueOr("S1"), "b1");
  EXPECT_EQ(specifics.valueOr("S1998"), "a1998");
  EXPECT_EQ(specifics.valueOr("S1999"), "b1999");
  EXPECT_EQ(result.diagnostics.skippedRows, 1);
}

// A file's short row (fewer cells than the header) holds every column in its raw row, whatever
// the file's format.
void expectEveryColumnInTheRawRow(const ParsedTable& table) {
  const BuildResult built =
      buildListings(table, detectMapping(table).mapping, kImportSource, "imp_test");
  ASSERT_EQ(built.listings.size(), 1u);
  const Listing& listing = built.listings[0];
  EXPECT_EQ(listing.rawSourceData.size(), 4u);
  EXPECT_EQ(listing.rawSourceData.find("Notes"), std::optional<std::string_view>(""));
  EXPECT_EQ(listing.marketplace.raw.find("Notes"), std::optional<std::string_view>(""));
}

TEST(BuildListings, AShortDelimitedRowKeepsEveryColumnInItsRawRow) {
  expectEveryColumnInTheRawRow(
      readDelimitedText("ItemID,Title,StartPrice,Notes\n123,Phone,5\n", DelimitedKind::csv));
}

TEST(BuildListings, AShortWorkbookRowKeepsEveryColumnInItsRawRow) {
  testing_support::WorkbookParts parts;
  const auto cell = [](const std::string& ref, const std::string& text) {
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
  };
  parts.sheetData = "<row r=\"1\">" + cell("A1", "ItemID") + cell("B1", "Title") +
                    cell("C1", "StartPrice") + cell("D1", "Notes") + "</row><row r=\"2\">" +
                    cell("A2", "123") + cell("B2", "Phone") + cell("C2", "5") + "</row>";
  expectEveryColumnInTheRawRow(readWorkbook(testing_support::workbook(parts)));
}

}  // namespace
}  // namespace ozlyn
