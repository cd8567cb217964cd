// Reconciliation: which listing each record finds (item ID, custom label, shared keys, unknown
// keys), what it writes on the listing, which staged changes it settles, and the history entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/results.h"
#include "state/json_codec.h"
#include "tests/support/named_case.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_cases::PrintTo;

Listing listing(std::string id, std::string itemId, std::string sku = "") {
  Listing l;
  l.id = id;
  l.itemId = itemId;
  l.sku = sku;
  l.title = "Phone " + id;
  l.price = "10.00";
  l.quantity = 1;
  l.localStatus = "ok";
  l.validationState = "pending";
  return l;
}

Change change(std::string id, std::string listingId) {
  Change c;
  c.id = id;
  c.listingId = listingId;
  c.field = "price";
  c.before = JsonValue("10.00");
  c.after = JsonValue("12.00");
  return c;
}

ListingResult record(std::string itemId, std::string sku, std::string status,
                     std::string message = "") {
  ListingResult r;
  r.itemId = itemId;
  r.sku = sku;
  r.status = status;
  if (!message.empty()) r.message = Text(message);
  r.raw = "report.csv:" + itemId;
  r.importId = "report.csv";
  r.importedAt = "2026-03-16T00:00:00.000Z";
  return r;
}

Workspace workspaceOf(std::vector<Listing> listings, std::vector<Change> changes) {
  Workspace w;
  w.listings = ImmutableList<Listing>(std::move(listings));
  w.changes = ImmutableList<Change>(std::move(changes));
  return w;
}

std::vector<std::string> changeIds(const Workspace& w) {
  std::vector<std::string> ids;
  for (const Change& c : w.changes) ids.push_back(c.id);
  return ids;
}

TEST(ReconcileResults, SuccessSettlesAndRejectionFlags) {
  const Workspace before =
      workspaceOf({listing("ls_a", "123"), listing("ls_b", "456")},
                  {change("c1", "ls_a"), change("c2", "ls_b"), change("c3", "ls_a")});
  const ResultParse parse{
      {record("123", "", "success"), record("456", "", "rejected", "Invalid price")}, {}};
  const Reconciliation out = reconcileResults(before, parse, "report.csv", "real");

  const Listing& a = out.workspace.listings[0];
  EXPECT_EQ(a.localStatus, "updated");
  EXPECT_EQ(a.validationState, "valid");
  ASSERT_TRUE(a.result.has_value());
  EXPECT_EQ(a.result->id, "ls_a");
  EXPECT_EQ(a.result->status, "success");
  EXPECT_EQ(a.price, "10.00");  // a settled change's value is not written into the listing

  const Listing& b = out.workspace.listings[1];
  EXPECT_EQ(b.localStatus, "rejected");
  EXPECT_EQ(b.validationState, "invalid");
  EXPECT_EQ(b.result->message, Text("Invalid price"));

  EXPECT_EQ(changeIds(out.workspace), (std::vector<std::string>{"c2"}));
  EXPECT_EQ(out.resolvedChanges, 2);
  EXPECT_EQ(out.workspace.history[0].refIds, (std::vector<std::string>{"ls_a", "ls_b"}));
}

struct OutcomeCase {
  std::string name;
  std::string status;
  std::string localStatus;
  std::string validationState;
  bool settles;
};

class ReconcileOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(ReconcileOutcome, WritesTheListingAndSettlesOnlySuccessAndWarning) {
  const OutcomeCase& c = GetParam();
  const Workspace before = workspaceOf({listing("ls_a", "1")}, {change("c1", "ls_a")});
  const Reconciliation out =
      reconcileResults(before, ResultParse{{record("1", "", c.status)}, {}}, "r.csv", "real");
  EXPECT_EQ(out.workspace.listings[0].localStatus, c.localStatus);
  EXPECT_EQ(out.workspace.listings[0].validationState, c.validationState);
  EXPECT_EQ(out.workspace.changes.empty(), c.settles);
}

INSTANTIATE_TEST_SUITE_P(
    EachStatus, ReconcileOutcome,
    ::testing::Values(OutcomeCase{"Success", "success", "updated", "valid", true},
                      OutcomeCase{"Warning", "warning", "warning", "warning", true},
                      OutcomeCase{"Attention", "attention", "attention", "warning", false},
                      OutcomeCase{"Rejected", "rejected", "rejected", "invalid", false}),
    test_cases::caseName);

TEST(ReconcileResults, CustomLabelFindsAListingAndKeysIgnoreCase) {
  const Workspace before = workspaceOf(
      {listing("ls_a", "111", "Red-Phone"), listing("ls_b", "ABC9")}, {change("c1", "ls_a")});
  const ResultParse parse{{record("", "red-phone", "success"), record("abc9", "", "warning")}, {}};
  const Reconciliation out = reconcileResults(before, parse, "r.csv", "real");
  EXPECT_EQ(out.workspace.listings[0].localStatus, "updated");
  EXPECT_EQ(out.workspace.listings[0].result->sku, "red-phone");
  EXPECT_EQ(out.workspace.listings[1].localStatus, "warning");
  EXPECT_TRUE(out.workspace.changes.empty());
}

TEST(ReconcileResults, KeysBeyondAsciiIgnoreCaseToo) {
  const Workspace before =
      workspaceOf({listing("ls_a", "1", "Caf\u00e9-\u00dcber"), listing("ls_b", "2", "k-9")}, {});
  // "CAFÉ-ÜBER", and "K-9" written with the Kelvin sign, whose lower case is "k".
  const ResultParse parse{
      {record("", "CAF\u00c9-\u00dcBER", "success"), record("", "\u212a-9", "rejected")}, {}};
  const Reconciliation out = reconcileResults(before, parse, "r.csv", "real");
  EXPECT_EQ(out.workspace.listings[0].localStatus, "updated");
  EXPECT_EQ(out.workspace.listings[1].localStatus, "rejected");
}

TEST(ReconcileResults, TheFirstRecordInReportOrderDecidesAndOneRecordMayFindTwoListings) {
  // Record 1 finds ls_a by item ID and ls_b by custom label; record 2 would find ls_a too.
  const Workspace before = workspaceOf({listing("ls_a", "1"), listing("ls_b", "2", "SKU-X")}, {});
  const ResultParse parse{{record("1", "sku-x", "rejected"), record("1", "", "success")}, {}};
  const Reconciliation out = reconcileResults(before, parse, "r.csv", "real");
  EXPECT_EQ(out.workspace.listings[0].localStatus, "rejected");
  EXPECT_EQ(out.workspace.listings[1].localStatus, "rejected");
  EXPECT_EQ(out.workspace.listings[1].result->id, "ls_b");
}

TEST(ReconcileResults, OfListingsSharingAKeyTheLaterIsFound) {
  const Workspace before = workspaceOf({listing("ls_a", "7"), listing("ls_b", "7")},
                                       {change("c1", "ls_a"), change("c2", "ls_b")});
  const Reconciliation out =
      reconcileResults(before, ResultParse{{record("7", "", "success")}, {}}, "r.csv", "real");
  EXPECT_EQ(out.workspace.listings[0], before.listings[0]);
  EXPECT_EQ(out.workspace.listings[1].localStatus, "updated");
  EXPECT_EQ(changeIds(out.workspace), (std::vector<std::string>{"c1"}));
}

TEST(ReconcileResults, UnknownKeysChangeNothingButAreCountedInTheHistory) {
  const Workspace before = workspaceOf({listing("ls_a", "1")}, {change("c1", "ls_a")});
  const ResultParse parse{
      {record("999", "", "success"), record("", "nope", "success")},
      {UnreferencedRow{"", "", "no key"},
       UnreferencedRow{"999", "", "Duplicate item ID \"999\" in result report"}}};
  const Reconciliation out = reconcileResults(before, parse, "r.csv", "demo");
  EXPECT_EQ(out.workspace.listings[0], before.listings[0]);
  EXPECT_EQ(out.workspace.changes.size(), 1u);
  ASSERT_EQ(out.workspace.history.size(), 1u);
  const HistoryEntry& entry = out.workspace.history[0];
  EXPECT_EQ(entry.kind, HistoryKind::result);
  EXPECT_EQ(entry.title, "Processed result report r.csv");
  EXPECT_EQ(entry.description, "2 records, 2 unmapped");
  EXPECT_TRUE(entry.refIds.empty());
  EXPECT_EQ(toJsonText(entry.meta), R"({"records":2,"resolved":0,"workspace":"demo"})");
}

TEST(ReconcileResults, HistoryEntryNamesTouchedListingsInListingOrderAndGoesFirst) {
  Workspace before = workspaceOf({listing("ls_a", "1"), listing("ls_b", "2"), listing("ls_c", "3")},
                                 {change("c1", "ls_c"), change("c2", "ls_c")});
  HistoryEntry older;
  older.id = "hist_old";
  before.history = ImmutableList<HistoryEntry>({older});
  const ResultParse parse{
      {record("3", "", "success"), record("1", "", "attention"), record("8", "", "success"),
       record("9", "", "success"), record("2", "", "rejected")},
      {}};
  const Reconciliation out = reconcileResults(before, parse, "r.csv", "real");
  ASSERT_EQ(out.workspace.history.size(), 2u);
  const HistoryEntry& entry = out.workspace.history[0];
  EXPECT_EQ(entry.description, "5 records, 0 unmapped");
  EXPECT_EQ(entry.refIds, (std::vector<std::string>{"ls_a", "ls_b", "ls_c"}));
  EXPECT_EQ(toJsonText(entry.meta), R"({"records":5,"resolved":2,"workspace":"real"})");
  EXPECT_EQ(out.workspace.history[1].id, "hist_old");
}

TEST(ReconcileResults, AStoredListingWritesItsNewOutcome) {
  // A listing read from a document whose result fields were odd: the new values are written.
  const std::string stored =
      R"({"id":"ls_a","itemId":"1","localStatus":5,"validationState":null,"result":"x"})";
  std::optional<Listing> read = recordFromJsonText<Listing>(stored);
  ASSERT_TRUE(read.has_value());
  const Workspace before = workspaceOf({*read}, {});
  const Reconciliation out =
      reconcileResults(before, ResultParse{{record("1", "", "success")}, {}}, "r.csv", "real");
  const std::string written = recordToJsonText(out.workspace.listings[0]);
  EXPECT_NE(written.find(R"("localStatus":"updated")"), std::string::npos) << written;
  EXPECT_NE(written.find(R"("validationState":"valid")"), std::string::npos) << written;
  EXPECT_NE(written.find(R"("raw":"report.csv:1")"), std::string::npos) << written;
}

TEST(CountResults, CountsEachStatus) {
  const ResultParse parse{
      {record("1", "", "success"), record("2", "", "success"), record("3", "", "warning"),
       record("4", "", "attention"), record("5", "", "rejected")},
      {UnreferencedRow{}}};
  EXPECT_EQ(countResults(parse), (ResultCounts{5, 2, 1, 1, 1}));
}

}  // namespace
}  // namespace ozlyn
