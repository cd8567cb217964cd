// The price preview: the new price of each row under every mode, skipped rows, and the
// statistics of the price section.
#include <gtest/gtest.h>

#include <cmath>

#include "editing/bulk/bulk.h"
#include "tests/bulk/bulk_test_support.h"

namespace ozlyn {
namespace {

using bulk_test::row;

struct PriceRowCase {
  const char* name;
  FieldValue current;
  PriceRule rule;
  const char* before;
  std::optional<std::string> after;  // absent: skipped
  bool counted;                      // a change the Apply button counts
};

class PricePreviewRowTest : public testing::TestWithParam<PriceRowCase> {};

TEST_P(PricePreviewRowTest, GivesTheNewPriceOrSkipsTheRow) {
  const PriceRowCase& c = GetParam();
  const std::vector<BulkRow> rows = {row("1", c.current)};
  const BulkPreview preview = previewBulkPrice(rows, c.rule);
  ASSERT_EQ(preview.rows.size(), 1u);
  const BulkPreviewRow& shown = preview.rows[0];
  EXPECT_EQ(shown.itemId, "item1");
  EXPECT_EQ(shown.before, c.before);
  EXPECT_EQ(shown.after, c.after);
  EXPECT_EQ(shown.skipped, !c.after.has_value());
  EXPECT_EQ(preview.changeCount, c.counted ? 1u : 0u);
  ASSERT_TRUE(preview.price);
  EXPECT_EQ(preview.price->affected, c.after ? 1u : 0u);
  EXPECT_EQ(preview.price->skipped, c.after ? 0u : 1u);
}

PriceRule rule(PriceMode mode, std::string amount = {}, double percent = 0) {
  return PriceRule{mode, std::move(amount), percent};
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PricePreviewRowTest,
    testing::Values(PriceRowCase{"setExact", JsonValue("15.00"), rule(PriceMode::set, "20"),
                                 "15.00", "20.00", true},
                    PriceRowCase{"setExactToTheSamePriceIsUnchanged", JsonValue("20.00"),
                                 rule(PriceMode::set, "20.00"), "20.00", "20.00", false},
                    PriceRowCase{"setExactWithoutAmountSkips", JsonValue("15.00"),
                                 rule(PriceMode::set), "15.00", std::nullopt, false},
                    PriceRowCase{"setExactToZeroSkips", JsonValue("15.00"),
                                 rule(PriceMode::set, "0"), "15.00", std::nullopt, false},
                    PriceRowCase{"addFixedReadsTheAmountAsAPrice", JsonValue("5"),
                                 rule(PriceMode::add, "$1,000"), "5.00", "1005.00", true},
                    PriceRowCase{"addUnreadableAmountSkips", JsonValue("5.00"),
                                 rule(PriceMode::add, "ten"), "5.00", std::nullopt, false},
                    PriceRowCase{"subtractFixed", JsonValue("15.00"),
                                 rule(PriceMode::subtract, "2.51"), "15.00", "12.49", true},
                    PriceRowCase{"subtractBelowZeroSkips", JsonValue("15.00"),
                                 rule(PriceMode::subtract, "20"), "15.00", std::nullopt, false},
                    PriceRowCase{"subtractToExactlyZeroSkips", JsonValue("15.00"),
                                 rule(PriceMode::subtract, "15"), "15.00", std::nullopt, false},
                    PriceRowCase{"increasePercent", JsonValue("10.00"),
                                 rule(PriceMode::increasePercent, {}, 10), "10.00", "11.00", true},
                    PriceRowCase{"increasePercentRoundsHalfUp", JsonValue("19.99"),
                                 rule(PriceMode::increasePercent, {}, 10), "19.99", "21.99", true},
                    PriceRowCase{"decreasePercentRoundsHalfUp", JsonValue("19.99"),
                                 rule(PriceMode::decreasePercent, {}, 10), "19.99", "17.99", true},
                    PriceRowCase{"decreasePercentFifteen", JsonValue("10.00"),
                                 rule(PriceMode::decreasePercent, {}, 15), "10.00", "8.50", true},
                    PriceRowCase{"decreaseByAHundredPercentSkips", JsonValue("10.00"),
                                 rule(PriceMode::decreasePercent, {}, 100), "10.00", std::nullopt,
                                 false},
                    PriceRowCase{"round99RaisesToTheEnding", JsonValue("13.00"),
                                 rule(PriceMode::round99), "13.00", "13.99", true},
                    PriceRowCase{"round99OnAnEndingIsUnchanged", JsonValue("12.99"),
                                 rule(PriceMode::round99), "12.99", "12.99", false},
                    PriceRowCase{"round99RoundsToCentsFirst", JsonValue("12.995"),
                                 rule(PriceMode::round99), "13.00", "13.99", true},
                    PriceRowCase{"round99KeepsResultsBelowZero", JsonValue("-1.50"),
                                 rule(PriceMode::round99), "-1.50", "-1.01", true},
                    PriceRowCase{"unreadableCurrentPriceSkips", JsonValue("call us"),
                                 rule(PriceMode::set, "5"), "Not set", std::nullopt, false},
                    PriceRowCase{"absentCurrentPriceSkips", std::nullopt, rule(PriceMode::set, "5"),
                                 "Not set", std::nullopt, false},
                    PriceRowCase{"numberPriceIsReadThroughItsText", JsonValue(12.5),
                                 rule(PriceMode::add, "1"), "12.50", "13.50", true}),
    [](const testing::TestParamInfo<PriceRowCase>& info) { return std::string(info.param.name); });

TEST(PricePreviewStatsTest, SummarisesCurrentAndNewPricesAndTheInventoryValue) {
  // Subtracting 20: the 15.00 row is skipped and keeps its value.
  const std::vector<BulkRow> rows = {
      row("1", JsonValue("30.00"), JsonValue(2)), row("2", JsonValue("15.00"), JsonValue(3)),
      row("3", JsonValue("45.005"), JsonValue(1)), row("4", JsonValue("n/a"), JsonValue(5))};
  const BulkPreview preview = previewBulkPrice(rows, PriceRule{PriceMode::subtract, "20", 0});
  ASSERT_TRUE(preview.price);
  const PricePreviewStats& stats = *preview.price;
  EXPECT_EQ(stats.current, (PriceStats{"15.00", "45.01", "30.00", 3}));
  EXPECT_EQ(stats.result, (PriceStats{"10.00", "25.01", "17.51", 2}));
  EXPECT_EQ(stats.affected, 2u);
  EXPECT_EQ(stats.skipped, 2u);
  EXPECT_EQ(preview.changeCount, 2u);
  EXPECT_EQ(preview.rowCount, 4u);
  // Before: 30×2 + 15×3 + 45.01×1 (the price as shown) + unreadable 0 = 150.01.
  EXPECT_EQ(stats.inventoryBefore, "150.01");
  // After: 10×2 + 15×3 (skipped, unchanged) + 25.01×1 = 90.01.
  EXPECT_EQ(stats.inventoryAfter, "90.01");
  EXPECT_EQ(stats.inventoryDifference, "-60.00");
}

TEST(PricePreviewStatsTest, QuantitiesThatAreNotNumbersCountAsZero) {
  const std::vector<BulkRow> rows = {row("1", JsonValue("10.00"), JsonValue("lots")),
                                     row("2", JsonValue("10.00"), std::nullopt),
                                     row("3", JsonValue("10.00"), JsonValue("2"))};
  const BulkPreview preview = previewBulkPrice(rows, PriceRule{PriceMode::add, "1", 0});
  EXPECT_EQ(preview.price->inventoryBefore, "20.00");
  EXPECT_EQ(preview.price->inventoryAfter, "22.00");
  EXPECT_EQ(preview.price->inventoryDifference, "2.00");
}

TEST(PricePreviewStatsTest, NoRowsGiveZeroStatistics) {
  const BulkPreview preview = previewBulkPrice({}, PriceRule{PriceMode::set, "5", 0});
  EXPECT_TRUE(preview.rows.empty());
  EXPECT_EQ(preview.changeCount, 0u);
  EXPECT_EQ(*preview.price, PricePreviewStats{});
}

TEST(PricePreviewStatsTest, EveryRowSkippedLeavesTheInventoryValueAsItIs) {
  const std::vector<BulkRow> rows = {row("1", JsonValue("10.00"), JsonValue(4)),
                                     row("2", JsonValue("12.00"), JsonValue(1))};
  const BulkPreview preview = previewBulkPrice(rows, PriceRule{PriceMode::set, "", 0});
  EXPECT_EQ(preview.changeCount, 0u);
  EXPECT_EQ(preview.price->result, PriceStats{});
  EXPECT_EQ(preview.price->inventoryBefore, "52.00");
  EXPECT_EQ(preview.price->inventoryAfter, "52.00");
  EXPECT_EQ(preview.price->inventoryDifference, "0.00");
}

struct PercentCase {
  const char* name;
  std::size_t affected;
  std::size_t total;
  int percent;
};

class AffectedPercentTest : public testing::TestWithParam<PercentCase> {};

TEST_P(AffectedPercentTest, IsTheRoundedShareWithAFloorOfTwo) {
  EXPECT_EQ(affectedPercent(GetParam().affected, GetParam().total), GetParam().percent);
}

INSTANTIATE_TEST_SUITE_P(Shares, AffectedPercentTest,
                         testing::Values(PercentCase{"nothingSelected", 0, 0, 0},
                                         PercentCase{"noneAffectedStillShowsASliver", 0, 10, 2},
                                         PercentCase{"oneInAHundredIsRaisedToTwo", 1, 100, 2},
                                         PercentCase{"oneThirdRoundsDown", 1, 3, 33},
                                         PercentCase{"twoThirdsRoundsUp", 2, 3, 67},
                                         PercentCase{"halfPercentRoundsUpThenTheFloor", 1, 200, 2},
                                         PercentCase{"all", 10, 10, 100}),
                         [](const testing::TestParamInfo<PercentCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(PriceRuleOfTest, TakesTheControlsAndCountsAPercentThatIsNotANumberAsZero) {
  const PriceRule fromControls =
      priceRuleOf(bulk_test::priceControls(PriceMode::decreasePercent, "3", 7.5));
  EXPECT_EQ(fromControls.mode, PriceMode::decreasePercent);
  EXPECT_EQ(fromControls.amount, "3");
  EXPECT_EQ(fromControls.percent, 7.5);
  EXPECT_EQ(
      priceRuleOf(bulk_test::priceControls(PriceMode::increasePercent, "", std::nan(""))).percent,
      0);
}

}  // namespace
}  // namespace ozlyn
