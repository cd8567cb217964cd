// The index kept up to date across actions gives exactly what an index built afresh from the
// same state gives: after staged edits, undo, imports, result reports and workspace switches.
// The order's own checks stop a change it is told about out of turn.
#include <gtest/gtest.h>

#include <functional>

#include "results/results.h"
#include "store/inventory/detail/search_texts.h"
#include "store/inventory/detail/sort_order.h"
#include "store/result_actions.h"
#include "store/revision_actions.h"
#include "tests/store/inventory/inventory_test_support.h"
#include "tests/support/assertion_death.h"

namespace ozlyn {
namespace {

using inventory_test::InventoryStore;

// Queries that between them look at every part of an entry: order by each kind of key, every
// filter, search, and all rows with their views.
const std::vector<std::string>& oracleQueries() {
  static const std::vector<std::string> queries = {
      "{}",
      R"({"sort":{"key":"price","direction":"asc"}})",
      R"({"sort":{"key":"title","direction":"desc"}})",
      R"({"search":"charger","filters":{"hasChanges":"yes"}})",
      R"({"filters":{"issues":"error"},"sort":{"key":"quantity","direction":"desc"}})",
      R"({"filters":{"issues":"warning","statuses":["active","sold"]}})",
      R"({"search":"phone","filters":{"hasChanges":"no","localStatuses":["ok","updated"]}})"};
  return queries;
}

class InventoryRefreshTest : public ::testing::Test {
 protected:
  // Each oracle query on the kept index, then on a fresh one; the kept index stays in place.
  void expectSameAsFreshIndex(const std::string& after) {
    for (const std::string& text : oracleQueries()) {
      const InventoryQuery query = inventoryQueryFromJson(parseJson(text));
      const auto [kept, fresh] = inventory_.run([&](StoreSession& s) {
        const std::string kept = toJsonText(queryInventory(s, query, 1000));
        std::shared_ptr<InventoryIndexes> index = std::move(s.inventory);
        const std::string fresh = toJsonText(queryInventory(s, query, 1000));
        s.inventory = std::move(index);
        return std::pair{kept, fresh};
      });
      EXPECT_EQ(kept, fresh) << "after " << after << ", query " << text;
    }
  }
  std::vector<std::string> ids(const std::string& query = "{}") { return inventory_.ids(query); }

  InventoryStore inventory_;
};

TEST_F(InventoryRefreshTest, StagedEditsAndUndoMatchAFreshIndex) {
  expectSameAsFreshIndex("the first query");
  ASSERT_TRUE(inventory_.stage("ls_4", "price", JsonValue("500.00")));
  expectSameAsFreshIndex("a staged price");
  EXPECT_EQ(ids(R"({"sort":{"key":"price","direction":"desc"}})").front(), "ls_4");
  ASSERT_TRUE(inventory_.stage("ls_3", "price", JsonValue("12.00")));
  expectSameAsFreshIndex("a staged price fixing an error");
  EXPECT_EQ(ids(R"({"filters":{"issues":"error"}})"), std::vector<std::string>{});
  ASSERT_TRUE(inventory_.stage("ls_2", "title", JsonValue("Charger for cars")));
  expectSameAsFreshIndex("a staged title");
  inventory_.run([](StoreSession& s) { undoLast(s); });
  expectSameAsFreshIndex("undo of the newest change");
  const std::string firstChange =
      inventory_.run([](StoreSession& s) { return activeWorkspace(s.state).changes[0].id; });
  inventory_.run([&](StoreSession& s) { undoChange(s, firstChange); });
  expectSameAsFreshIndex("undo of the oldest change");
  EXPECT_NE(ids(R"({"sort":{"key":"price","direction":"desc"}})").front(), "ls_4");
  inventory_.run([](StoreSession& s) { undoListing(s, "ls_3"); });
  expectSameAsFreshIndex("undo of a listing's changes");
  EXPECT_EQ(ids(R"({"filters":{"issues":"error"}})"), std::vector<std::string>{"ls_3"});
  ASSERT_TRUE(inventory_.stage("ls_6", "quantity", JsonValue(4)));
  inventory_.run([](StoreSession& s) { clearChanges(s); });
  expectSameAsFreshIndex("clearing all changes");
}

TEST_F(InventoryRefreshTest, AnImportAppendingListingsMatchesAFreshIndex) {
  ASSERT_TRUE(inventory_.stage("ls_1", "price", JsonValue("1.00")));
  expectSameAsFreshIndex("a staged price");
  const auto outcome = importWithProgress(
      inventory_.store(), ImportFile{"more.csv",
                                     "ItemID,Title,StartPrice,Quantity\n2001,Phone charger,3.00,2\n"
                                     "2002,Screen,0,1\n"});
  ASSERT_EQ(outcome.kind, ImportWithProgressOutcome::Kind::complete);
  expectSameAsFreshIndex("an import");
  EXPECT_EQ(inventory_.query("{}").find("total")->asNumber(), 8);
}

TEST_F(InventoryRefreshTest, AResultReportRewritingListingsMatchesAFreshIndex) {
  ASSERT_TRUE(inventory_.stage("ls_1", "price", JsonValue("299.00")));
  ASSERT_TRUE(inventory_.stage("ls_4", "quantity", JsonValue(9)));
  expectSameAsFreshIndex("staged changes");
  inventory_.run([](StoreSession& s) { (void)generateRevisionFile(s); });  // the file eBay read
  (void)importResultFile(inventory_.store(),
                         ImportFile{"report.csv",
                                    "Item ID,Status,Error Message\n1001,Success,\n"
                                    "1004,Failure,Invalid quantity\n"});
  expectSameAsFreshIndex("a result report");
  EXPECT_EQ(ids(R"({"filters":{"localStatuses":["rejected"]}})"),
            (std::vector<std::string>{"ls_6", "ls_4"}));
  EXPECT_EQ(ids(R"({"filters":{"hasChanges":"yes"}})"), std::vector<std::string>{"ls_4"});
}

TEST_F(InventoryRefreshTest, SwitchingWorkspacesShowsEachOneAsAFreshIndexWould) {
  ASSERT_TRUE(inventory_.stage("ls_1", "price", JsonValue("299.00")));
  expectSameAsFreshIndex("a staged price");
  inventory_.run([](StoreSession& s) { enterDemo(s); });
  expectSameAsFreshIndex("entering the sample workspace");
  const std::string sampleId = ids().front();
  EXPECT_NE(sampleId.rfind("ls_", 0), std::string::npos);
  ASSERT_TRUE(inventory_.stage(sampleId, "price", JsonValue("1.23")));
  expectSameAsFreshIndex("a staged price in the sample workspace");
  inventory_.run([](StoreSession& s) { exitDemo(s); });
  expectSameAsFreshIndex("leaving the sample workspace");
  EXPECT_EQ(ids(R"({"filters":{"hasChanges":"yes"}})"), std::vector<std::string>{"ls_1"});
  inventory_.run([](StoreSession& s) { enterDemo(s); });
  expectSameAsFreshIndex("resuming the sample workspace");
  EXPECT_EQ(ids(R"({"filters":{"hasChanges":"yes"}})"), std::vector<std::string>{sampleId});
}

// The order in use is moved entry by entry after an edit, not sorted again.
TEST_F(InventoryRefreshTest, AnEditMovesItsRowInTheOrderInUse) {
  struct Step {
    std::string query;
    std::string listingId;
    std::string field;
    JsonValue value;
  };
  const std::vector<Step> steps = {
      {R"({"sort":{"key":"price","direction":"asc"}})", "ls_1", "price", JsonValue("0.50")},
      {R"({"sort":{"key":"price","direction":"desc"}})", "ls_6", "price", JsonValue("15.00")},
      {R"({"sort":{"key":"title","direction":"asc"}})", "ls_6", "title", JsonValue("charger")},
      {R"({"sort":{"key":"quantity","direction":"desc"}})", "ls_3", "quantity", JsonValue(10)},
      {R"({"sort":{"key":"sku","direction":"asc"}})", "ls_4", "sku", JsonValue("item 3")}};
  for (const Step& step : steps) {
    (void)ids(step.query);
    ASSERT_TRUE(inventory_.stage(step.listingId, step.field, step.value)) << step.query;
    const auto [kept, fresh] = inventory_.run([&](StoreSession& s) {
      const InventoryQuery query = inventoryQueryFromJson(parseJson(step.query));
      const std::vector<std::string> kept = inventoryIds(s, query);
      std::shared_ptr<InventoryIndexes> index = std::move(s.inventory);
      const std::vector<std::string> fresh = inventoryIds(s, query);
      s.inventory = std::move(index);
      return std::pair{kept, fresh};
    });
    EXPECT_EQ(kept, fresh) << step.query;
  }
  EXPECT_EQ(ids(R"({"sort":{"key":"sku","direction":"asc"}})"),
            (std::vector<std::string>{"ls_5", "ls_6", "ls_2", "ls_4", "ls_3", "ls_1"}));
}

TEST_F(InventoryRefreshTest, TypingAndErasingASearchGivesWhatEachSearchGivesAlone) {
  ASSERT_TRUE(inventory_.stage("ls_5", "price", JsonValue("25.00")));
  const std::string filters = R"(,"filters":{"statuses":["active","ended","sold"]}})";
  for (const std::string search : {"c", "ch", "cha", "char", "cha", "charger", "c", "", "ca"}) {
    const std::string query = R"({"search":")" + search + "\"" + filters;
    const auto [typed, alone] = inventory_.run([&](StoreSession& s) {
      const InventoryQuery parsed = inventoryQueryFromJson(parseJson(query));
      const std::vector<std::string> typed = inventoryIds(s, parsed);
      std::shared_ptr<InventoryIndexes> index = std::move(s.inventory);
      const std::vector<std::string> alone = inventoryIds(s, parsed);
      s.inventory = std::move(index);
      return std::pair{typed, alone};
    });
    EXPECT_EQ(typed, alone) << query;
  }
  EXPECT_EQ(ids(R"({"search":"charger")" + filters), (std::vector<std::string>{"ls_5", "ls_4"}));
}

TEST(InventoryRefreshDuplicateIdTest, ASecondListingWithAnIdShowsTheFirstOnesIssues) {
  InventoryStore inventory(*normaliseState(
      R"({"schemaVersion":3,"listings":[)"
      R"({"id":"ls_1","itemId":"1","title":"First","price":"abc","quantity":1},)"
      R"({"id":"ls_1","itemId":"2","title":"Second","price":"5.00","quantity":1}]})"));
  const JsonValue rows = *inventory.query("{}").find("rows");
  ASSERT_EQ(rows.asArray().size(), 2u);
  for (const JsonValue& row : rows.asArray()) {
    EXPECT_EQ(toJsonText(*row.find("errorCount")), "1") << toJsonText(row);
  }
  ASSERT_TRUE(inventory.stage("ls_1", "price", JsonValue("7.00")));
  const JsonValue edited = *inventory.query("{}").find("rows");
  for (const JsonValue& row : edited.asArray()) {
    EXPECT_EQ(toJsonText(*row.find("effective")->find("price")), "\"7.00\"");
    EXPECT_EQ(toJsonText(*row.find("errorCount")), "0");
  }
}

// The order holds positions 0 … n-1: it is told of a change at a position it holds, and of a new
// entry at position n; anything else fails the check before the order can lose a place.
struct OrderMisuse {
  const char* name;
  std::function<void(inventory_detail::SortOrder&, const inventory_detail::ListingEntry&)> call;
  const char* message;
};

class SortOrderDeathTest : public testing::TestWithParam<OrderMisuse> {};

TEST_P(SortOrderDeathTest, AChangeOutOfTurnFailsTheCheck) {
  OZLYN_SKIP_WITHOUT_ASSERTIONS();
  std::vector<inventory_detail::ListingEntry> entries(3);
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i].effectivePrice = 10.0 - i;
  inventory_detail::SortOrder order;
  order.rebuild("price", entries);
  EXPECT_DEATH(GetParam().call(order, entries[0]), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Misuses, SortOrderDeathTest,
    testing::Values(OrderMisuse{"UpdateAPositionPastTheEnd",
                                [](auto& order, const auto& entry) { order.update(3, entry); },
                                "updating a position the order does not hold"},
                    OrderMisuse{"AppendPastTheNextPosition",
                                [](auto& order, const auto& entry) { order.append(4, entry); },
                                "appending a position other than the next one"},
                    OrderMisuse{"AppendAPositionItHolds",
                                [](auto& order, const auto& entry) { order.append(1, entry); },
                                "appending a position other than the next one"}),
    [](const testing::TestParamInfo<OrderMisuse>& info) { return info.param.name; });

// The search buffer is made again only after invalidate(): entries added without it would be
// searched in texts that are not theirs, so the check stops the search.
TEST(SearchTextsDeathTest, AnEntryAddedWithoutInvalidatingFailsTheCheck) {
  OZLYN_SKIP_WITHOUT_ASSERTIONS();
  std::vector<inventory_detail::ListingEntry> entries(2);
  entries[0].searchText = "phone";
  entries[1].searchText = "case";
  inventory_detail::SearchTexts texts;
  EXPECT_EQ(texts.matches(entries, "case"), (std::vector<std::uint8_t>{0, 1}));
  entries.emplace_back().searchText = "case";
  EXPECT_DEATH((void)texts.matches(entries, "case"), "search texts out of step");
  texts.invalidate();
  EXPECT_EQ(texts.matches(entries, "case"), (std::vector<std::uint8_t>{0, 1, 1}));
}

}  // namespace
}  // namespace ozlyn
