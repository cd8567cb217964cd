// What a press of Apply stages: the items of each kind and the plan's steps (invalid entry,
// nothing changed, the confirmation above 50 listings, commit).
#include <gtest/gtest.h>

#include "editing/bulk/bulk.h"
#include "tests/bulk/bulk_test_support.h"

namespace ozlyn {
namespace {

using bulk_test::priceControls;
using bulk_test::quantityControls;
using bulk_test::row;

std::vector<BulkRow> pricedRows(std::size_t count, const char* price) {
  std::vector<BulkRow> rows;
  for (std::size_t i = 0; i < count; ++i) rows.push_back(row(std::to_string(i), JsonValue(price)));
  return rows;
}

TEST(BulkItemsTest, PriceItemsLeaveOutSkippedAndUnchangedRows) {
  const std::vector<BulkRow> rows = {row("1", JsonValue("30.00")), row("2", JsonValue("15.00")),
                                     row("3", JsonValue("20.00")), row("4", JsonValue("junk"))};
  EXPECT_EQ(bulkItemsOf(BulkKind::price, rows, priceControls(PriceMode::subtract, "10")),
            (std::vector<BulkItem>{{"ls_1", "price", JsonValue("30.00"), JsonValue("20.00")},
                                   {"ls_2", "price", JsonValue("15.00"), JsonValue("5.00")},
                                   {"ls_3", "price", JsonValue("20.00"), JsonValue("10.00")}}));
  // 15.00 would go below zero; 20.00 is already the amount set.
  EXPECT_EQ(bulkItemsOf(BulkKind::price, rows, priceControls(PriceMode::subtract, "20")),
            (std::vector<BulkItem>{{"ls_1", "price", JsonValue("30.00"), JsonValue("10.00")}}));
  EXPECT_EQ(bulkItemsOf(BulkKind::price, rows, priceControls(PriceMode::set, "20.00")),
            (std::vector<BulkItem>{{"ls_1", "price", JsonValue("30.00"), JsonValue("20.00")},
                                   {"ls_2", "price", JsonValue("15.00"), JsonValue("20.00")}}));
}

TEST(BulkItemsTest, PriceItemsCompareWithTheCurrentValueAsText) {
  // The stored text 12.5 differs from the new 12.50, and a number price keeps its number as
  // the value shown before.
  const std::vector<BulkRow> rows = {row("1", JsonValue("12.5")), row("2", JsonValue(12.5)),
                                     row("3", JsonValue("12.50"))};
  EXPECT_EQ(bulkItemsOf(BulkKind::price, rows, priceControls(PriceMode::set, "12.5")),
            (std::vector<BulkItem>{{"ls_1", "price", JsonValue("12.5"), JsonValue("12.50")},
                                   {"ls_2", "price", JsonValue(12.5), JsonValue("12.50")}}));
}

TEST(BulkItemsTest, QuantityItemsSetTheWholeNumberWhereItDiffers) {
  const std::vector<BulkRow> rows = {row("1", {}, JsonValue(5)), row("2", {}, JsonValue(2)),
                                     row("3", {}, JsonValue("many"))};
  EXPECT_EQ(bulkItemsOf(BulkKind::quantity, rows, quantityControls("5.7")),
            (std::vector<BulkItem>{{"ls_2", "quantity", JsonValue(2), JsonValue(5)},
                                   {"ls_3", "quantity", JsonValue("many"), JsonValue(5)}}));
  EXPECT_TRUE(bulkItemsOf(BulkKind::quantity, rows, quantityControls("-1")).empty());
}

struct PlanCase {
  const char* name;
  BulkKind kind;
  std::vector<BulkRow> rows;
  BulkControls controls;
  bool confirmed;
  BulkApplyStep step;
  std::string message;
  std::size_t items;
};

class BulkApplyPlanTest : public testing::TestWithParam<PlanCase> {};

TEST_P(BulkApplyPlanTest, DecidesWhatAPressOfApplyDoes) {
  const PlanCase& c = GetParam();
  const BulkApplyPlan plan = planBulkApply(c.kind, c.rows, c.controls, c.confirmed);
  EXPECT_EQ(plan.step, c.step);
  EXPECT_EQ(plan.message, c.message);
  EXPECT_EQ(plan.items.size(), c.items);
  if (c.step != BulkApplyStep::commit) return;
  EXPECT_EQ(plan.operation.kind, c.kind == BulkKind::price ? "price" : "quantity");
  EXPECT_EQ(plan.operation.label,
            c.kind == BulkKind::price ? "Bulk edit prices" : "Bulk edit quantity");
  EXPECT_EQ(plan.operation.description,
            std::to_string(c.items) + (c.items == 1 ? " value" : " values") + " changed across " +
                std::to_string(c.rows.size()) + (c.rows.size() == 1 ? " listing" : " listings"));
}

INSTANTIATE_TEST_SUITE_P(
    Presses, BulkApplyPlanTest,
    testing::Values(
        PlanCase{"invalidQuantityStops", BulkKind::quantity, pricedRows(3, "1.00"),
                 quantityControls("-1"), false, BulkApplyStep::invalidQuantity,
                 "Enter a valid quantity (a whole number of 0 or more).", 0},
        PlanCase{"nothingToChange", BulkKind::price, pricedRows(3, "20.00"),
                 priceControls(PriceMode::set, "20"), false, BulkApplyStep::nothingChanged,
                 "Nothing changed. The new values match the current values.", 0},
        PlanCase{"setExactWithoutAmountChangesNothing", BulkKind::price, pricedRows(3, "20.00"),
                 priceControls(PriceMode::set), false, BulkApplyStep::nothingChanged,
                 "Nothing changed. The new values match the current values.", 0},
        PlanCase{"nothingToChangeEvenAboveFifty", BulkKind::quantity, pricedRows(60, "1.00"),
                 quantityControls("1"), false, BulkApplyStep::nothingChanged,
                 "Nothing changed. The new values match the current values.", 0},
        PlanCase{"fiftyApplyAtOnce", BulkKind::price, pricedRows(50, "10.00"),
                 priceControls(PriceMode::add, "1"), false, BulkApplyStep::commit, "", 50},
        PlanCase{"fiftyOneAskFirst", BulkKind::price, pricedRows(51, "10.00"),
                 priceControls(PriceMode::add, "1"), false, BulkApplyStep::confirm,
                 "This will affect 51 values across 51 listings. Press Apply once more to "
                 "confirm.",
                 0},
        PlanCase{"fiftyOneOnceConfirmed", BulkKind::price, pricedRows(51, "10.00"),
                 priceControls(PriceMode::add, "1"), true, BulkApplyStep::commit, "", 51},
        PlanCase{"quantityCommitCountsOnlyChangedValues",
                 BulkKind::quantity,
                 {row("1", {}, JsonValue(1)), row("2", {}, JsonValue(4))},
                 quantityControls("1"),
                 false,
                 BulkApplyStep::commit,
                 "",
                 1}),
    [](const testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

TEST(AppliedMessageTest, NamesTheHeadingInLowerCase) {
  EXPECT_EQ(appliedMessage(bulkHeading(BulkKind::price), 12),
            "Applied bulk edit prices across 12 listings");
  EXPECT_EQ(appliedMessage(bulkHeading(BulkKind::quantity), 3),
            "Applied bulk edit quantity across 3 listings");
  EXPECT_EQ(appliedMessage(bulkHeading(BulkKind::quantity), 1),
            "Applied bulk edit quantity across 1 listing");
}

}  // namespace
}  // namespace ozlyn
