// The inventory query through a real store: filters and search over the imported values, the
// order by the effective values, totals, status figures, facets, the row view and windows.
#include <gtest/gtest.h>

#include <stdexcept>

#include "errors/error.h"
#include "tests/store/inventory/inventory_test_support.h"
#include "tests/support/named_case.h"
#include "tests/support/thrown_code.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_errors::thrownCode;

using inventory_test::InventoryStore;
using Ids = std::vector<std::string>;

// The fixture's inventory with ls_2's title and ls_5's price staged.
class StagedInventory {
 public:
  // The two staged changes make ls_2 and ls_5 the only dirty listings. ls_2's staged title is not
  // searched, and ls_5's staged price is used when sorting and in totals.
  StagedInventory() {
    EXPECT_TRUE(inventory.stage("ls_2", "title", JsonValue("Glass screen")));
    EXPECT_TRUE(inventory.stage("ls_5", "price", JsonValue("25.00")));
  }
  InventoryStore inventory;
};

struct RowsCase {
  std::string name;
  std::string query;
  Ids expected;
};
using ::ozlyn::test_cases::PrintTo;

class InventoryRowsTest : public ::testing::TestWithParam<RowsCase> {};

TEST_P(InventoryRowsTest, GivesTheExpectedRowsInOrder) {
  // Each case builds its own store, so no case sees another's changes.
  StagedInventory staged;
  EXPECT_EQ(staged.inventory.ids(GetParam().query), GetParam().expected);
}

// Default order: creation time descending, ls_3 and ls_4 created at the same time.
INSTANTIATE_TEST_SUITE_P(
    Filters, InventoryRowsTest,
    ::testing::Values(
        RowsCase{"None", "{}", {"ls_5", "ls_6", "ls_3", "ls_4", "ls_2", "ls_1"}},
        RowsCase{"OneStatus", R"({"filters":{"statuses":["unsold"]}})", {"ls_3"}},
        RowsCase{"EitherStatus", R"({"filters":{"statuses":["sold","unsold"]}})", {"ls_3", "ls_2"}},
        RowsCase{"LocalStates",
                 R"({"filters":{"localStatuses":["attention","rejected"]}})",
                 {"ls_6", "ls_2"}},
        RowsCase{"Condition", R"({"filters":{"conditions":["New"]}})", {"ls_3", "ls_2"}},
        RowsCase{"Category", R"({"filters":{"categories":["Cases"]}})", {"ls_5", "ls_2"}},
        RowsCase{
            "NoCategoryIsTheEmptyText", R"({"filters":{"categories":[""]}})", {"ls_3", "ls_4"}},
        RowsCase{"HasChanges", R"({"filters":{"hasChanges":"yes"}})", {"ls_5", "ls_2"}},
        RowsCase{
            "NoChanges", R"({"filters":{"hasChanges":"no"}})", {"ls_6", "ls_3", "ls_4", "ls_1"}},
        RowsCase{"Errors", R"({"filters":{"issues":"error"}})", {"ls_3"}},
        RowsCase{"Warnings", R"({"filters":{"issues":"warning"}})", {"ls_4"}},
        RowsCase{"AllTogether",
                 R"({"search":"charger","filters":{"statuses":["active","ended"],)"
                 R"("hasChanges":"no","issues":"warning"}})",
                 {"ls_4"}}),
    test_cases::caseName);

// Search reads imported values: the staged title "Glass screen" is not found, but ls_2's imported
// title is. Case and accents are ignored, and surrounding spaces are trimmed, so an all-space
// search matches every row. Item ids, item specifics and the spec summary ("no specs" for every
// listing but ls_1) are searched too.
INSTANTIATE_TEST_SUITE_P(
    Search, InventoryRowsTest,
    ::testing::Values(RowsCase{"ModelNotInTitle", R"({"search":"iphone"})", {"ls_1"}},
                      RowsCase{"OnlySpacesMatchesAll",
                               R"({"search":"   "})",
                               {"ls_5", "ls_6", "ls_3", "ls_4", "ls_2", "ls_1"}},
                      RowsCase{"StagedTitleIsNotSearched", R"({"search":"glass"})", {}},
                      RowsCase{
                          "ImportedTitleOfAnEditedListing", R"({"search":"écran case"})", {"ls_2"}},
                      RowsCase{"UpperCaseAccentedLetters", R"({"search":" ÉCRAN "})", {"ls_2"}},
                      RowsCase{"ItemId", R"({"search":"1003"})", {"ls_3"}},
                      RowsCase{"ItemSpecificsValue", R"({"search":"midnight blue"})", {"ls_3"}},
                      RowsCase{"SpecSummaryOfListingsWithoutSpecs",
                               R"({"search":"no specs"})",
                               {"ls_5", "ls_6", "ls_3", "ls_4", "ls_2"}},
                      RowsCase{"NoMatch", R"({"search":"zebra"})", {}}),
    test_cases::caseName);

// Descending is not the ascending list reversed: tied rows keep their stored order both ways, as
// ls_4 before ls_5 shows under title. Price sorts by the effective value, so ls_5's staged "25.00"
// counts, and an unreadable price sorts as zero, which puts ls_3 first. An unknown key keeps the
// stored order in both directions, not the default newest-first.
INSTANTIATE_TEST_SUITE_P(
    Sort, InventoryRowsTest,
    ::testing::Values(
        RowsCase{"TitleIgnoresCaseAndAccentsTiesInStoredOrder",
                 R"({"sort":{"key":"title","direction":"asc"}})",
                 {"ls_4", "ls_5", "ls_3", "ls_2", "ls_1", "ls_6"}},
        RowsCase{"TitleDescendingKeepsTiesInStoredOrder",
                 R"({"sort":{"key":"title","direction":"desc"}})",
                 {"ls_6", "ls_1", "ls_2", "ls_3", "ls_4", "ls_5"}},
        RowsCase{"SkuNumbersInTextCompareAsNumbers",
                 R"({"sort":{"key":"sku","direction":"asc"}})",
                 {"ls_4", "ls_5", "ls_6", "ls_2", "ls_3", "ls_1"}},
        RowsCase{"StagedPriceMovesTheRowUnreadablePriceIsZero",
                 R"({"sort":{"key":"price","direction":"asc"}})",
                 {"ls_3", "ls_2", "ls_4", "ls_5", "ls_6", "ls_1"}},
        RowsCase{"QuantityDescending",
                 R"({"sort":{"key":"quantity","direction":"desc"}})",
                 {"ls_5", "ls_2", "ls_4", "ls_1", "ls_3", "ls_6"}},
        RowsCase{"CreatedAscending",
                 R"({"sort":{"key":"createdAt","direction":"asc"}})",
                 {"ls_1", "ls_2", "ls_3", "ls_4", "ls_6", "ls_5"}},
        RowsCase{"ItemIdDescending",
                 R"({"sort":{"key":"itemId","direction":"desc"}})",
                 {"ls_6", "ls_5", "ls_4", "ls_3", "ls_2", "ls_1"}},
        RowsCase{"UnknownKeyKeepsStoredOrder",
                 R"({"sort":{"key":"colour","direction":"asc"}})",
                 {"ls_1", "ls_2", "ls_3", "ls_4", "ls_5", "ls_6"}},
        RowsCase{"UnknownKeyDescendingKeepsStoredOrder",
                 R"({"sort":{"key":"colour","direction":"desc"}})",
                 {"ls_1", "ls_2", "ls_3", "ls_4", "ls_5", "ls_6"}},
        RowsCase{
            "FilteredAndSorted",
            R"({"filters":{"conditions":["Used","New"]},"sort":{"key":"price","direction":"desc"}})",
            {"ls_1", "ls_5", "ls_2", "ls_3"}}),
    test_cases::caseName);

// count is the number of matching rows, and total is the number of listings in the workspace.
// status is computed over the whole workspace, so the filter does not change it. Its valueText has
// no cents, unlike the totals' text.
TEST(InventoryQueryTest, TotalsCoverTheRowsAndTheStatusFiguresTheWholeWorkspace) {
  StagedInventory staged;
  const JsonValue all = staged.inventory.query("{}");
  EXPECT_EQ(toJsonText(*all.find("count")), "6");
  EXPECT_EQ(toJsonText(*all.find("total")), "6");
  // 300×2 + 15×4 + 20×3 + 25×10 (staged) + 120×0; "abc" does not count.
  EXPECT_EQ(toJsonText(*all.find("totals")),
            R"({"inventoryValue":970,"inventoryValueText":"$970.00","quantity":20})");
  EXPECT_EQ(toJsonText(*all.find("status")),
            R"({"active":2,"pending":2,"needAttention":1,"value":970,"valueText":"$970"})");

  // Only ls_5 (25 × 10 = 250) and ls_2 (15 × 4 = 60) match, which gives 310 and a quantity of 10 +
  // 4 = 14.
  const JsonValue dirty = staged.inventory.query(R"({"filters":{"hasChanges":"yes"}})");
  EXPECT_EQ(toJsonText(*dirty.find("count")), "2");
  EXPECT_EQ(toJsonText(*dirty.find("total")), "6");
  EXPECT_EQ(toJsonText(*dirty.find("totals")),
            R"({"inventoryValue":310,"inventoryValueText":"$310.00","quantity":14})");
  EXPECT_EQ(toJsonText(*dirty.find("status")), toJsonText(*all.find("status")));
}

// "zebra" matches no row, yet the facets count all six listings. The "" keys count empty values,
// and categoryValues and conditionValues list only the non-empty keys, sorted.
TEST(InventoryQueryTest, FacetsCountImportedValuesOfAllListingsWhateverTheFilters) {
  StagedInventory staged;
  const JsonValue result = staged.inventory.query(R"({"search":"zebra"})");
  EXPECT_EQ(toJsonText(*result.find("facets")),
            R"({"statuses":{"active":2,"draft":1,"ended":1,"sold":1,"unsold":1},)"
            R"("localStatuses":{"attention":1,"ok":3,"rejected":1,"updated":1},)"
            R"("conditions":{"":1,"New":2,"Refurbished":1,"Used":2},)"
            R"("categories":{"":2,"Cases":2,"Phones":1,"Tablets":1},)"
            R"("categoryValues":["Cases","Phones","Tablets"],)"
            R"("conditionValues":["New","Refurbished","Used"]})");
}

// The charger rows have no web image, so the photo column is turned off for that result.
TEST(InventoryQueryTest, PhotoColumnNeedsARowWithAWebImage) {
  InventoryStore inventory;
  EXPECT_EQ(toJsonText(*inventory.query("{}").find("hasWebImage")), "true");
  EXPECT_EQ(toJsonText(*inventory.query(R"({"search":"charger"})").find("hasWebImage")), "false");
}

// The empty title is refused, so three changes are staged. changeCount counts all three, while
// changedFields names each changed field once. The image text is returned as stored, and
// specSummary is shown although the model is not in the title.
TEST(InventoryQueryTest, ARowCarriesEffectiveAndImportedValuesChangesAndIssues) {
  InventoryStore inventory;
  ASSERT_TRUE(inventory.stage("ls_1", "price", JsonValue("310.00")));
  ASSERT_TRUE(inventory.stage("ls_1", "quantity", JsonValue(5)));
  ASSERT_TRUE(inventory.stage("ls_1", "price", JsonValue("320.00")));
  ASSERT_TRUE(inventory.stage("ls_1", "title", JsonValue("")) == false);  // refused: required
  const JsonValue rows = *inventory.query(R"({"search":"1001"})").find("rows");
  ASSERT_EQ(rows.asArray().size(), 1u);
  EXPECT_EQ(
      toJsonText(rows.asArray()[0]),
      R"({"id":"ls_1",)"
      R"("imported":{"title":"Smartphone 128GB","itemId":"1001","sku":"SKU-item 10","price":"300.00",)"
      R"("priceText":"$300.00","quantity":2,"currency":"","condition":"Used","categoryName":"Phones","status":"active",)"
      R"("localStatus":"ok","createdAt":"2026-01-01T00:00:00.000Z"},)"
      R"("effective":{"title":"Smartphone 128GB","itemId":"1001","sku":"SKU-item 10","price":"320.00",)"
      R"("priceText":"$320.00","quantity":5,"currency":"","condition":"Used","categoryName":"Phones","status":"active",)"
      R"("localStatus":"ok","createdAt":"2026-01-01T00:00:00.000Z"},)"
      R"("image":"HTTPS://img/1.jpg","specSummary":"iPhone 13","photoCount":2,"isDirty":true,)"
      R"("changeCount":3,"changedFields":["price","quantity"],"priceChanged":true,)"
      R"("quantityChanged":true,"issues":[],"errorCount":0,"warningCount":0})");

  // Listing 1003's unreadable price is reported as a price-invalid error, and its missing image is
  // null.
  const JsonValue broken = *inventory.query(R"({"search":"1003"})").find("rows");
  EXPECT_EQ(toJsonText(broken.asArray()[0].find("issues")->asArray()),
            R"([{"field":"price","code":"price-invalid","message":"Price is not a valid number",)"
            R"("severity":"error"}])");
  EXPECT_EQ(toJsonText(*broken.asArray()[0].find("image")), "null");
}

struct ColumnTextsCase {
  std::string name;
  std::string key;
  std::string query;
  // The distinct texts of the column over the matching rows.
  Ids expected;  // longest first, equal lengths in code point order
};

class ColumnTextsTest : public ::testing::TestWithParam<ColumnTextsCase> {};

TEST_P(ColumnTextsTest, GivesTheDistinctTextsOfTheColumnLongestFirst) {
  StagedInventory staged;
  const InventoryQuery query = inventoryQueryFromJson(parseJson(GetParam().query));
  // The query is read from its JSON text the same way the page's query is, then columnTexts is
  // asked for the column's texts.
  EXPECT_EQ(
      staged.inventory.run([&](StoreSession& s) { return columnTexts(s, query, GetParam().key); }),
      GetParam().expected);
}

// Quantities put "10" first as the longest text. "modified" gives one text because both dirty rows
// have one change each. The title column yields no texts.
INSTANTIATE_TEST_SUITE_P(
    Columns, ColumnTextsTest,
    ::testing::Values(
        ColumnTextsCase{
            "ItemIds", "itemId", "{}", {"1001", "1002", "1003", "1004", "1005", "1006"}},
        ColumnTextsCase{"SkusOfTheRowsOnly",
                        "sku",
                        R"({"search":"item"})",
                        {"SKU-item 10", "item 10", "item 2"}},
        ColumnTextsCase{
            "EffectivePricesAsStored", "price", R"({"search":"charger"})", {"20.00", "25.00"}},
        ColumnTextsCase{"QuantitiesDistinct", "quantity", "{}", {"10", "0", "1", "2", "3", "4"}},
        ColumnTextsCase{"ModifiedOnlyForDirtyRows", "modified", "{}", {"1 changed"}},
        ColumnTextsCase{"Validation", "validation", "{}", {"1 issue", "OK"}},
        ColumnTextsCase{"TitleHasNone", "title", "{}", {}}),
    test_cases::caseName);

// An unknown column key is refused with invalid_arguments, even under the default query.
TEST(ColumnTextsRefusalTest, AnUnknownColumnIsNamed) {
  StagedInventory staged;
  EXPECT_EQ(
      thrownCode([&] {
        (void)staged.inventory.run([](StoreSession& s) { return columnTexts(s, {}, "colour"); });
      }),
      ErrorCode::invalid_arguments);
}

// The two staged changes keep the row dirty, but priceChanged compares the effective price with
// the imported one, and those are equal again.
TEST(InventoryQueryTest, AStagedValueEqualToTheImportedOneIsNotShownAsChanged) {
  InventoryStore inventory;
  ASSERT_TRUE(inventory.stage("ls_4", "price", JsonValue("21.00")));
  ASSERT_TRUE(inventory.stage("ls_4", "price", JsonValue("20.00")));
  const JsonValue rows = *inventory.query(R"({"search":"1004"})").find("rows");
  const JsonValue& row = rows.asArray()[0];
  EXPECT_EQ(toJsonText(*row.find("isDirty")), "true");
  EXPECT_EQ(toJsonText(*row.find("priceChanged")), "false");
}

TEST(InventoryQueryTest, FirstRowsAreCappedByTheirCount) {
  InventoryStore inventory;
  // The second argument caps the rows returned, while count still reports all six matches.
  const JsonValue result = inventory.query("{}", 2);
  EXPECT_EQ(toJsonText(*result.find("count")), "6");
  EXPECT_EQ(result.find("rows")->asArray().size(), 2u);
}

struct WindowCase {
  std::string name;
  std::size_t from;
  std::size_t to;
  std::string expected;  // from, to, count, row ids
};

class InventoryWindowTest : public ::testing::TestWithParam<WindowCase> {};

// from and to are clamped to the matching rows, and the rows in [from, to) are returned in default
// order.
TEST_P(InventoryWindowTest, IsClampedToTheRows) {
  InventoryStore inventory;
  const InventoryQuery query;
  const JsonValue window = inventory.run(
      [&](StoreSession& s) { return inventoryRows(s, query, GetParam().from, GetParam().to); });
  std::string text = toJsonText(*window.find("from")) + " " + toJsonText(*window.find("to")) + " " +
                     toJsonText(*window.find("count"));
  for (const JsonValue& row : window.find("rows")->asArray()) {
    text += " " + row.find("id")->asString();
  }
  EXPECT_EQ(text, GetParam().expected);
}

// Index 1 to 3 of the default order gives ls_6 and ls_3. A reversed window has its from lowered to
// its to, and one past the end is pulled back to the count, so both return no rows.
INSTANTIATE_TEST_SUITE_P(Windows, InventoryWindowTest,
                         ::testing::Values(WindowCase{"Inside", 1, 3, "1 3 6 ls_6 ls_3"},
                                           WindowCase{"PastTheEnd", 4, 100, "4 6 6 ls_2 ls_1"},
                                           WindowCase{"BeyondTheRows", 9, 12, "6 6 6"},
                                           WindowCase{"Reversed", 5, 2, "2 2 6"},
                                           WindowCase{"Empty", 3, 3, "3 3 6"}),
                         test_cases::caseName);

}  // namespace
}  // namespace ozlyn
