// The selection a bulk edit works on: listing order, unknown ids, effective values.
#include <gtest/gtest.h>

#include "editing/bulk/bulk.h"
#include "editing/editing.h"
#include "tests/bulk/bulk_test_support.h"

namespace ozlyn {
namespace {

using bulk_test::listing;

Change priceChange(const char* listingId, FieldValue after, const char* createdAt) {
  Change change;
  change.id = std::string("chg_") + createdAt;
  change.listingId = listingId;
  change.field = "price";
  change.after = std::move(after);
  change.createdAt = createdAt;
  return change;
}

TEST(BulkRowsTest, TakesTheSelectedListingsInListingOrderWithTheirStagedChanges) {
  const ImmutableList<Listing> listings(
      {listing("1", "10.00", 2), listing("2", "20.00", 3), listing("3", "30.00", 4)});
  const std::vector<Change> changes = {
      priceChange("ls_3", JsonValue("35.00"), "2026-01-01T00:00:02.000Z"),
      priceChange("ls_3", JsonValue("33.00"), "2026-01-01T00:00:01.000Z"),
      priceChange("ls_1", JsonValue(12), "2026-01-01T00:00:01.000Z")};
  const std::vector<std::string> selected = {"ls_3", "ls_missing", "ls_1", "ls_3"};

  const std::vector<BulkRow> rows = bulkRowsOf(listings, ImmutableList<Change>(changes), selected);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].listingId, "ls_1");
  EXPECT_EQ(rows[0].itemId, "item1");
  EXPECT_EQ(rows[0].price, JsonValue(12));  // the staged value as it was given
  EXPECT_EQ(rows[0].quantity, JsonValue(2));
  EXPECT_EQ(rows[1].listingId, "ls_3");
  EXPECT_EQ(rows[1].price, JsonValue("35.00"));  // the newest change wins
  EXPECT_EQ(rows[1].quantity, JsonValue(4));
}

// The rows read the two fields without building effective listings; they must agree with them.
TEST(BulkRowsTest, AgreesWithTheEffectiveListing) {
  const ImmutableList<Listing> listings({listing("1", "10.00", 2), listing("2", "20.00", 3)});
  Change quantityChange = priceChange("ls_2", JsonValue("7"), "2026-01-01T00:00:03.000Z");
  quantityChange.field = "quantity";
  const struct {
    const char* name;
    std::vector<Change> changes;
  } cases[] = {
      {"equal stamps: the later in the list",
       {priceChange("ls_1", JsonValue("11.00"), "2026-01-01T00:00:01.000Z"),
        priceChange("ls_1", JsonValue("12.00"), "2026-01-01T00:00:01.000Z")}},
      {"an earlier stamp later in the list",
       {priceChange("ls_1", JsonValue("11.00"), "2026-01-01T00:00:02.000Z"),
        priceChange("ls_1", JsonValue("12.00"), "2026-01-01T00:00:01.000Z")}},
      {"an absent value", {priceChange("ls_2", std::nullopt, "2026-01-01T00:00:01.000Z")}},
      {"a list",
       {priceChange("ls_2", JsonValue(JsonValue::Array{JsonValue(1)}),
                    "2026-01-01T00:00:01.000Z")}},
      {"another field only", {quantityChange}},
  };
  const std::vector<std::string> selected = {"ls_1", "ls_2"};
  for (const auto& c : cases) {
    const std::vector<BulkRow> rows =
        bulkRowsOf(listings, ImmutableList<Change>(c.changes), selected);
    ASSERT_EQ(rows.size(), 2u) << c.name;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const EffectiveListing effective =
          applyChanges(listings[i], std::span<const Change>(c.changes));
      EXPECT_EQ(rows[i].price, getFieldValue(effective.listing(), "price")) << c.name;
      EXPECT_EQ(rows[i].quantity, getFieldValue(effective.listing(), "quantity")) << c.name;
    }
  }
}

TEST(BulkRowsTest, NothingSelectedGivesNoRows) {
  const ImmutableList<Listing> listings({listing("1", "10.00")});
  EXPECT_TRUE(bulkRowsOf(listings, {}, {}).empty());
}

}  // namespace
}  // namespace ozlyn
