// The quantity entry and the quantity preview.
#include <gtest/gtest.h>

#include "editing/bulk/bulk.h"
#include "tests/bulk/bulk_test_support.h"

namespace ozlyn {
namespace {

using bulk_test::row;

struct EntryCase {
  const char* name;
  const char* entry;
  std::optional<double> quantity;
};

class BulkQuantityEntryTest : public testing::TestWithParam<EntryCase> {};

TEST_P(BulkQuantityEntryTest, ReadsAWholeNumberOfZeroOrMore) {
  EXPECT_EQ(typedWholeNumber(GetParam().entry), GetParam().quantity);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, BulkQuantityEntryTest,
    testing::Values(EntryCase{"wholeNumber", "7", 7}, EntryCase{"fractionRoundsDown", "5.7", 5},
                    EntryCase{"emptyIsZero", "", 0}, EntryCase{"spacesAroundAreTrimmed", " 3 ", 3},
                    EntryCase{"zero", "0", 0}, EntryCase{"exponent", "1e2", 100},
                    EntryCase{"negativeRefused", "-1", std::nullopt},
                    EntryCase{"negativeFractionRoundsBelowZero", "-0.5", std::nullopt},
                    EntryCase{"lettersRefused", "abc", std::nullopt},
                    EntryCase{"infinityRefused", "1e999", std::nullopt}),
    [](const testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST(BulkQuantityPreviewTest, TheDefaultEntryPreviewsEveryQuantityThatIsNotOneAsOne) {
  const std::vector<BulkRow> rows = {
      row("1", JsonValue("1.00"), JsonValue(1)), row("2", JsonValue("1.00"), JsonValue(3)),
      row("3", JsonValue("1.00"), JsonValue(0)), row("4", JsonValue("1.00"), JsonValue("1"))};
  const BulkPreview preview = previewBulkQuantity(rows, BulkControls{}.quantity);
  EXPECT_EQ(preview.kind, BulkKind::quantity);
  EXPECT_TRUE(preview.quantityEntryValid);
  EXPECT_EQ(preview.rows, (std::vector<BulkPreviewRow>{{"item1", "1", std::nullopt, false},
                                                       {"item2", "3", "1", false},
                                                       {"item3", "0", "1", false},
                                                       {"item4", "1", std::nullopt, false}}));
  EXPECT_EQ(preview.changeCount, 2u);
  EXPECT_EQ(preview.commonQuantity, std::nullopt);
  EXPECT_FALSE(preview.price);
}

TEST(BulkQuantityPreviewTest, AnInvalidEntryGivesNoNewValues) {
  const std::vector<BulkRow> rows = {row("1", JsonValue("1.00"), JsonValue(4))};
  const BulkPreview preview = previewBulkQuantity(rows, "-1");
  EXPECT_FALSE(preview.quantityEntryValid);
  EXPECT_EQ(preview.rows[0].after, std::nullopt);
  EXPECT_EQ(preview.changeCount, 0u);
}

TEST(BulkQuantityPreviewTest, NamesTheQuantityAllSelectedListingsShare) {
  const struct {
    const char* name;
    std::vector<BulkRow> rows;
    std::optional<std::string> common;
  } cases[] = {
      {"all four", {row("1", {}, JsonValue(4)), row("2", {}, JsonValue(4))}, "4"},
      {"a text holding the same number",
       {row("1", {}, JsonValue(4)), row("2", {}, JsonValue("4"))},
       "4"},
      {"differing", {row("1", {}, JsonValue(4)), row("2", {}, JsonValue(5))}, std::nullopt},
      {"unreadable", {row("1", {}, JsonValue("x")), row("2", {}, JsonValue("x"))}, std::nullopt},
      {"nothing selected", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(previewBulkQuantity(c.rows, "1").commonQuantity, c.common) << c.name;
  }
}

}  // namespace
}  // namespace ozlyn
