// Staging one bulk operation into a workspace: which items become changes, the changes' source
// and verdict, the operation record, the history entry, and the caps of both lists.
#include <gtest/gtest.h>

#include "editing/bulk/bulk.h"
#include "editing/history.h"
#include "tests/bulk/bulk_test_support.h"

namespace ozlyn {
namespace {

using bulk_test::listing;

const BulkOperationDescription kPriceOperation{"price", "Bulk edit prices",
                                               "2 values changed across 3 listings"};

Workspace workspaceWith(std::vector<Listing> listings) {
  Workspace workspace;
  workspace.listings = ImmutableList<Listing>(std::move(listings));
  return workspace;
}

BulkItem priceItem(std::string listingId, FieldValue before, FieldValue after) {
  return BulkItem{std::move(listingId), "price", std::move(before), std::move(after)};
}

TEST(StageBulkOperationTest, StagesOneChangePerChangingItemWithTheOperationRecordAndEntry) {
  Workspace workspace = workspaceWith({listing("1", "10.00"), listing("2", "20.00")});
  Change earlier;
  earlier.id = "chg_earlier";
  earlier.listingId = "ls_1";
  earlier.field = "title";
  workspace.changes = ImmutableList<Change>({earlier});

  const std::vector<BulkItem> items = {
      priceItem("ls_1", JsonValue("9.00"), JsonValue("11.00")),  // before as the dialog saw it
      priceItem("ls_gone", JsonValue("5.00"), JsonValue("6.00")),
      priceItem("ls_2", JsonValue("20.00"), JsonValue("20.00")),
      priceItem("ls_2", JsonValue("20.00"), JsonValue("-1.00")),
  };
  const std::optional<StagedBulkOperation> staged =
      stageBulkOperation(workspace, items, kPriceOperation);
  ASSERT_TRUE(staged);
  const Workspace& next = staged->workspace;
  EXPECT_TRUE(staged->bulkOpId.starts_with("bulk_"));

  // Appended after the changes already staged.
  ASSERT_EQ(next.changes.size(), 3u);
  EXPECT_EQ(next.changes[0], earlier);
  const Change& first = next.changes[1];
  const Change& second = next.changes[2];
  EXPECT_TRUE(first.id.starts_with("chg_"));
  EXPECT_EQ(first.listingId, "ls_1");
  EXPECT_EQ(first.field, "price");
  EXPECT_EQ(first.before, JsonValue("9.00"));
  EXPECT_EQ(first.after, JsonValue("11.00"));
  EXPECT_EQ(first.validation.status, VerdictStatus::valid);
  EXPECT_EQ(first.source.kind, ChangeSourceKind::bulk);
  EXPECT_EQ(first.source.bulkOpId, staged->bulkOpId);
  ASSERT_TRUE(first.source.operationId);
  EXPECT_TRUE(first.source.operationId->starts_with("op_"));
  EXPECT_EQ(second.source, first.source);
  // A change whose verdict is an error is staged all the same, carrying the verdict.
  EXPECT_EQ(second.after, JsonValue("-1.00"));
  EXPECT_EQ(second.validation.status, VerdictStatus::error);
  ASSERT_EQ(second.validation.issues.size(), 1u);
  EXPECT_EQ(second.validation.issues[0].code, "price-zero");

  ASSERT_EQ(next.bulkOps.size(), 1u);
  const BulkOperation& record = next.bulkOps[0];
  EXPECT_EQ(record.id, staged->bulkOpId);
  EXPECT_EQ(record.kind, "price");
  EXPECT_EQ(record.label, "Bulk edit prices");
  EXPECT_EQ(record.description, "2 values changed across 3 listings");
  // Every listing handed in, once, in first-seen order; only the changes made.
  EXPECT_EQ(record.listingIds, (std::vector<std::string>{"ls_1", "ls_gone", "ls_2"}));
  EXPECT_EQ(record.changeIds, (std::vector<std::string>{first.id, second.id}));
  EXPECT_TRUE(record.applied);
  EXPECT_FALSE(record.createdAt.empty());

  ASSERT_EQ(next.history.size(), 1u);
  const HistoryEntry& entry = next.history[0];
  EXPECT_EQ(entry.kind, HistoryKind::bulk);
  EXPECT_EQ(entry.title, "Bulk edit prices");
  EXPECT_EQ(entry.description, "2 values changed across 3 listings");
  EXPECT_EQ(entry.refIds, record.listingIds);
  EXPECT_EQ(entry.meta, JsonValue(JsonValue::Object{{"changes", JsonValue(2)}}));

  // The workspace handed in is not touched.
  EXPECT_EQ(workspace.changes.size(), 1u);
  EXPECT_TRUE(workspace.bulkOps.empty());
}

TEST(StageBulkOperationTest, ComparesBeforeAndAfterAsJsonText) {
  const Workspace workspace = workspaceWith({listing("1", "10.00")});
  const struct {
    const char* name;
    FieldValue before;
    FieldValue after;
    bool staged;
  } cases[] = {
      {"equal texts", JsonValue("12.50"), JsonValue("12.50"), false},
      {"texts 12.5 and 12.50", JsonValue("12.5"), JsonValue("12.50"), true},
      {"number 5 and text 5", JsonValue(5), JsonValue("5"), true},
      {"numbers 5 and 5.0", JsonValue(5), JsonValue(5.0), false},
      {"both absent", std::nullopt, std::nullopt, false},
      {"absent and null", std::nullopt, JsonValue(nullptr), true},
      {"equal lists", JsonValue(JsonValue::Array{JsonValue("a")}),
       JsonValue(JsonValue::Array{JsonValue("a")}), false},
      {"lists in another order", JsonValue(JsonValue::Array{JsonValue("a"), JsonValue("b")}),
       JsonValue(JsonValue::Array{JsonValue("b"), JsonValue("a")}), true},
  };
  for (const auto& c : cases) {
    const std::vector<BulkItem> items = {BulkItem{"ls_1", "sku", c.before, c.after}};
    EXPECT_EQ(stageBulkOperation(workspace, items, kPriceOperation).has_value(), c.staged)
        << c.name;
  }
}

TEST(StageBulkOperationTest, NothingWhenNoItemBecomesAChange) {
  const Workspace workspace = workspaceWith({listing("1", "10.00")});
  EXPECT_FALSE(stageBulkOperation(workspace, {}, kPriceOperation));
  const std::vector<BulkItem> items = {priceItem("ls_9", JsonValue("1.00"), JsonValue("2.00")),
                                       priceItem("ls_9", JsonValue("2.00"), JsonValue("3.00")),
                                       priceItem("ls_1", JsonValue("1.00"), JsonValue("1.00"))};
  EXPECT_FALSE(stageBulkOperation(workspace, items, kPriceOperation));
}

TEST(StageBulkOperationTest, TheHundredAndFirstOperationDropsTheOldestRecordButNotItsChanges) {
  Workspace workspace = workspaceWith({listing("1", "10.00")});
  std::vector<std::string> ids;
  for (int i = 0; i < 101; ++i) {
    const std::vector<BulkItem> items = {
        priceItem("ls_1", JsonValue("10.00"), JsonValue(std::to_string(11 + i) + ".00"))};
    std::optional<StagedBulkOperation> staged =
        stageBulkOperation(workspace, items, kPriceOperation);
    ASSERT_TRUE(staged);
    ids.push_back(staged->bulkOpId);
    workspace = std::move(staged->workspace);
  }
  ASSERT_EQ(workspace.bulkOps.size(), 100u);
  EXPECT_EQ(workspace.bulkOps[0].id, ids.back());
  EXPECT_EQ(workspace.bulkOps[99].id, ids[1]);
  EXPECT_EQ(workspace.changes.size(), 101u);
  EXPECT_EQ(workspace.changes[0].source.bulkOpId, ids[0]);
  EXPECT_EQ(workspace.history.size(), 101u);
}

TEST(StageBulkOperationTest, TheHistoryKeepsItsNewestTwoHundredEntries) {
  Workspace workspace = workspaceWith({listing("1", "10.00")});
  std::vector<HistoryEntry> full;
  for (int i = 0; i < 200; ++i)
    full.push_back(
        makeHistoryEntry(HistoryKind::import, "entry " + std::to_string(i), std::nullopt, {}));
  workspace.history = ImmutableList<HistoryEntry>(full);
  const std::vector<BulkItem> items = {priceItem("ls_1", JsonValue("10.00"), JsonValue("12.00"))};
  const std::optional<StagedBulkOperation> staged =
      stageBulkOperation(workspace, items, kPriceOperation);
  ASSERT_TRUE(staged);
  ASSERT_EQ(staged->workspace.history.size(), 200u);
  EXPECT_EQ(staged->workspace.history[0].kind, HistoryKind::bulk);
  EXPECT_EQ(staged->workspace.history[1].title, "entry 0");
  EXPECT_EQ(staged->workspace.history[199].title, "entry 198");
}

}  // namespace
}  // namespace ozlyn
