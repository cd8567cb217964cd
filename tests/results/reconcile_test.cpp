// Reconciliation: which listing each record finds (item ID, custom label, shared keys, unknown
// keys), what it writes on the listing, which staged changes it settles (only what an uploaded
// revision file sent), the history entry, and undoing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "export/export.h"
#include "results/results.h"
#include "state/json_codec.h"
#include "tests/support/assertion_death.h"
#include "tests/support/named_case.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_cases::PrintTo;

// Every listing starts with price "10.00", quantity 1, localStatus "ok" and validationState
// "pending". A test sees whether reconciliation touched a listing by checking whether these values
// moved.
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

// before is always "10.00" and after defaults to "12.00". Every change gets the same createdAt, so
// madeLater and madeAt are the only ways to order them in time.
Change change(std::string id, std::string listingId, std::string field = "price",
              JsonValue after = JsonValue("12.00")) {
  Change c;
  c.id = id;
  c.listingId = listingId;
  c.field = field;
  c.before = JsonValue("10.00");
  c.after = std::move(after);
  c.createdAt = "2026-03-15T00:00:00.000Z";
  return c;
}

// message is set only when it is non-empty, so an empty argument leaves the result without one.
// raw is "report.csv:" plus the item ID, which lets a test find this record's raw text in a stored
// listing.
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

// A revision of `format` that holds every listing's changes of `changes`, as preparing one does.
Revision revisionOf(const std::vector<Listing>& listings, const std::vector<Change>& changes,
                    std::string_view format = kSellerHubFormat) {
  // The id is always "rev_1". A listing with no change in `changes` gets no entry, so a change
  // whose listing is absent from `listings` never reaches the revision.
  Revision revision;
  revision.id = "rev_1";
  revision.format = std::string(format);
  std::vector<RevisionEntry> entries;
  for (const Listing& l : listings) {
    RevisionEntry entry;
    entry.listingId = l.id.str();
    entry.itemId = l.itemId.str();
    entry.sku = l.sku.str();
    for (const Change& c : changes) {
      if (c.listingId == l.id) entry.changes.push_back(c);
    }
    if (!entry.changes.empty()) entries.push_back(std::move(entry));
  }
  revision.entries = ImmutableList<RevisionEntry>(std::move(entries));
  return revision;
}

// The listings and changes, with every change sent to eBay in one Seller Hub file.
Workspace workspaceOf(std::vector<Listing> listings, std::vector<Change> changes) {
  // The revision is built from the parameters before they are moved into the workspace; reversed,
  // revisionOf would read moved-from vectors.
  Workspace w;
  w.revisions = ImmutableList<Revision>(std::vector<Revision>{revisionOf(listings, changes)});
  w.listings = ImmutableList<Listing>(std::move(listings));
  w.changes = ImmutableList<Change>(std::move(changes));
  return w;
}

// Ids come in the workspace's order, so tests compare them with ordered vectors.
std::vector<std::string> changeIds(const Workspace& w) {
  std::vector<std::string> ids;
  for (const Change& c : w.changes) ids.push_back(c.id);
  return ids;
}

// ls_a succeeds, so both its price changes c1 and c3 settle, which is why resolvedChanges is 2,
// and its price takes their after value. ls_b is rejected, so c2 stays and its price is still
// 10.00.
TEST(ReconcileResults, SuccessSettlesAndRejectionFlags) {
  const Workspace before =
      workspaceOf({listing("ls_a", "123"), listing("ls_b", "456")},
                  {change("c1", "ls_a"), change("c2", "ls_b"), change("c3", "ls_a")});
  // The second member holds the rows without a usable key. It is empty here, and every record
  // carries an item ID.
  const ResultParse parse{
      {record("123", "", "success"), record("456", "", "rejected", "Invalid price")}, {}};
  const Reconciliation out = reconcileResults(before, parse, "report.csv", "real");

  const Listing& a = out.workspace.listings[0];
  EXPECT_EQ(a.localStatus, "updated");
  EXPECT_EQ(a.validationState, "valid");
  ASSERT_TRUE(a.result.has_value());
  EXPECT_EQ(a.result->id, "ls_a");
  EXPECT_EQ(a.result->status, "success");
  EXPECT_EQ(a.price, "12.00");  // eBay holds the value it accepted

  const Listing& b = out.workspace.listings[1];
  EXPECT_EQ(b.localStatus, "rejected");
  EXPECT_EQ(b.validationState, "invalid");
  EXPECT_EQ(b.result->message, Text("Invalid price"));
  EXPECT_EQ(b.price, "10.00");

  EXPECT_EQ(changeIds(out.workspace), (std::vector<std::string>{"c2"}));
  EXPECT_EQ(out.outcome.resolvedChanges, 2);
  EXPECT_EQ(out.outcome.nothingSent, 0);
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

// A status that settles empties the one change and writes its after value, 12.00. Any other status
// leaves the change staged and the price at 10.00.
TEST_P(ReconcileOutcome, WritesTheListingAndSettlesOnlySuccessAndWarning) {
  const OutcomeCase& c = GetParam();
  const Workspace before = workspaceOf({listing("ls_a", "1")}, {change("c1", "ls_a")});
  const Reconciliation out =
      reconcileResults(before, ResultParse{{record("1", "", c.status)}, {}}, "r.csv", "real");
  EXPECT_EQ(out.workspace.listings[0].localStatus, c.localStatus);
  EXPECT_EQ(out.workspace.listings[0].validationState, c.validationState);
  EXPECT_EQ(out.workspace.changes.empty(), c.settles);
  EXPECT_EQ(out.workspace.listings[0].price, c.settles ? "12.00" : "10.00");
}

// Attention gives validationState "warning", like a warning does, but unlike a warning it settles
// nothing.
INSTANTIATE_TEST_SUITE_P(
    EachStatus, ReconcileOutcome,
    ::testing::Values(OutcomeCase{"Success", "success", "updated", "valid", true},
                      OutcomeCase{"Warning", "warning", "warning", "warning", true},
                      OutcomeCase{"Attention", "attention", "attention", "warning", false},
                      OutcomeCase{"Rejected", "rejected", "rejected", "invalid", false}),
    test_cases::caseName);

// A record with no item ID finds ls_a by its label, and "abc9" finds the item ID "ABC9". The
// stored result keeps the report's spelling "red-phone", not the listing's "Red-Phone".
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
  // A byte-wise or ASCII-only lower case would match neither record, and both listings would keep
  // "ok".
  const Reconciliation out = reconcileResults(before, parse, "r.csv", "real");
  EXPECT_EQ(out.workspace.listings[0].localStatus, "updated");
  EXPECT_EQ(out.workspace.listings[1].localStatus, "rejected");
}

// Row 1 gives ls_a "rejected". Row 2 finds ls_b by "sku-x" and gives it "updated", so the later
// warning for item ID 2 changes nothing.
TEST(ReconcileResults, TheFirstRecordInReportOrderThatFindsAListingDecides) {
  const Workspace before = workspaceOf({listing("ls_a", "1"), listing("ls_b", "2", "SKU-X")}, {});
  const ResultParse parse{
      {record("1", "", "rejected"), record("", "sku-x", "success"), record("2", "", "warning")},
      {}};
  const Reconciliation out = reconcileResults(before, parse, "r.csv", "real");
  EXPECT_EQ(out.workspace.listings[0].localStatus, "rejected");
  EXPECT_EQ(out.workspace.listings[1].localStatus, "updated");
  EXPECT_EQ(out.workspace.listings[1].result->id, "ls_b");
}

// settledListings lists, in listing order, the ids whose status became "updated". ambiguousLabels
// lists the labels reported as shared, spelled as in the row.
struct MatchCase {
  std::string name;
  std::vector<Listing> listings;  // each with a staged price change that was sent
  ListingResult row;              // status success
  std::vector<std::string> settledListings;
  std::vector<std::string> ambiguousLabels;
};

class ReconcileMatching : public ::testing::TestWithParam<MatchCase> {};

// Listings are matched to before by index, so reconcileResults must keep their order. A listing
// counts as found only by becoming "updated", which then must also remove its change c_<id>.
TEST_P(ReconcileMatching, ARowSettlesAtMostTheOneListingItFinds) {
  const MatchCase& c = GetParam();
  std::vector<Change> changes;
  for (const Listing& l : c.listings) changes.push_back(change("c_" + l.id.str(), l.id.str()));
  const Workspace before = workspaceOf(c.listings, changes);
  const Reconciliation out = reconcileResults(before, ResultParse{{c.row}, {}}, "r.csv", "real");
  const std::vector<std::string> kept = changeIds(out.workspace);
  std::vector<std::string> settled;
  for (std::size_t i = 0; i < before.listings.size(); ++i) {
    const Listing& l = out.workspace.listings[i];
    const bool found = l.localStatus == "updated";
    if (found) {
      settled.push_back(l.id.str());
    } else {  // a listing the row did not find is left exactly as it was
      EXPECT_EQ(l, before.listings[i]) << l.id.str();
    }
    EXPECT_EQ(std::find(kept.begin(), kept.end(), "c_" + l.id.str()) != kept.end(), !found)
        << l.id.str();
  }
  EXPECT_EQ(settled, c.settledListings);
  EXPECT_EQ(out.outcome.ambiguousLabels, c.ambiguousLabels);
}

// The item ID is tried first. A label is used only when the item ID finds nothing or is missing,
// and only when exactly one listing carries that label, compared without case. A shared label is
// reported in the row's spelling, and then no listing is settled.
INSTANTIATE_TEST_SUITE_P(ItemIdFirstThenAUniqueLabel, ReconcileMatching,
                         ::testing::Values(
                             // A row for one listing must not settle another that shares its label.
                             MatchCase{"ItemIdMatchLeavesAListingSharingTheLabel",
                                       {listing("ls_a", "1", "PH-1"), listing("ls_b", "2", "ph-1")},
                                       record("1", "PH-1", "success"),
                                       {"ls_a"},
                                       {}},
                             MatchCase{"LabelOnlyRowFindsTheOneListingCarryingIt",
                                       {listing("ls_a", "1", "PH-1"), listing("ls_b", "2", "PH-2")},
                                       record("", "ph-2", "success"),
                                       {"ls_b"},
                                       {}},
                             MatchCase{"UnknownItemIdFallsBackToAUniqueLabel",
                                       {listing("ls_a", "1", "PH-1"), listing("ls_b", "2", "PH-2")},
                                       record("999", "PH-1", "success"),
                                       {"ls_a"},
                                       {}},
                             MatchCase{"SharedLabelIsReportedNotGuessed",
                                       {listing("ls_a", "1", "PH-1"), listing("ls_b", "2", "ph-1")},
                                       record("", "Ph-1", "success"),
                                       {},
                                       {"Ph-1"}},
                             MatchCase{"UnknownItemIdWithASharedLabelIsReportedToo",
                                       {listing("ls_a", "1", "PH-1"), listing("ls_b", "2", "PH-1")},
                                       record("999", "PH-1", "success"),
                                       {},
                                       {"PH-1"}}),
                         test_cases::caseName);

// Both listings carry item ID 7. The later one, ls_b, is found, while ls_a and its change c1 stay
// untouched.
TEST(ReconcileResults, OfListingsSharingAKeyTheLaterIsFound) {
  const Workspace before = workspaceOf({listing("ls_a", "7"), listing("ls_b", "7")},
                                       {change("c1", "ls_a"), change("c2", "ls_b")});
  const Reconciliation out =
      reconcileResults(before, ResultParse{{record("7", "", "success")}, {}}, "r.csv", "real");
  EXPECT_EQ(out.workspace.listings[0], before.listings[0]);
  EXPECT_EQ(out.workspace.listings[1].localStatus, "updated");
  EXPECT_EQ(changeIds(out.workspace), (std::vector<std::string>{"c1"}));
}

// "2 unmapped" counts the two UnreferencedRows and not the two records that found no listing. With
// nothing touched, refIds and restore are empty, and the workspace name "demo" is copied into
// meta.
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
  EXPECT_EQ(toJsonText(entry.meta),
            R"({"records":2,"resolved":0,"workspace":"demo","nothingSent":0,)"
            R"("ambiguousLabels":[],"fileName":"r.csv","restore":[]})");
}

// Report order is ls_c, ls_a, ls_b, yet refIds follow listing order. Records 8 and 9 find nothing
// but are not unmapped, hence "0 unmapped". Only ls_c succeeds, settling c1 and c2, so resolved is
// 2. restore holds three items, one for each touched listing. The new entry goes in front of
// hist_old.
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
  EXPECT_EQ(*entry.meta.find("records"), JsonValue(5));
  EXPECT_EQ(*entry.meta.find("resolved"), JsonValue(2));
  EXPECT_EQ(*entry.meta.find("workspace"), JsonValue("real"));
  EXPECT_EQ(entry.meta.find("restore")->asArray().size(), 3u);
  EXPECT_EQ(out.workspace.history[1].id, "hist_old");
}

// Each inner vector of sent becomes one revision of ls_a, and index 0 is the newest.
struct SentCase {
  std::string name;
  std::vector<Change> staged;             // the changes of ls_a (price 10.00, quantity 1) now
  std::vector<std::vector<Change>> sent;  // revisions, newest first, of ls_a's changes
  std::string format;                     // of every revision
  std::vector<std::string> kept;          // change ids still staged afterwards
  std::string price;
  double quantity;
  bool nothingSent = false;
};

class ReconcileSettling : public ::testing::TestWithParam<SentCase> {};

// The record always succeeds, so what settles depends only on what the revisions carried.
// resolvedChanges must be the staged count minus the kept count.
TEST_P(ReconcileSettling, OnlyWhatTheNewestFileCarriedIsSettled) {
  const SentCase& c = GetParam();
  Workspace before = workspaceOf({listing("ls_a", "1")}, c.staged);
  std::vector<Revision> revisions;
  for (const std::vector<Change>& sent : c.sent) {
    revisions.push_back(revisionOf({listing("ls_a", "1")}, sent, c.format));
  }
  before.revisions = ImmutableList<Revision>(std::move(revisions));
  const Reconciliation out =
      reconcileResults(before, ResultParse{{record("1", "", "success")}, {}}, "r.csv", "real");
  EXPECT_EQ(changeIds(out.workspace), c.kept);
  EXPECT_EQ(out.workspace.listings[0].price, c.price);
  EXPECT_EQ(out.workspace.listings[0].quantity, c.quantity);
  EXPECT_EQ(out.workspace.listings[0].localStatus, "updated");  // recorded whatever was sent
  EXPECT_EQ(out.outcome.resolvedChanges,
            static_cast<std::int64_t>(c.staged.size() - c.kept.size()));
  EXPECT_EQ(out.outcome.nothingSent, c.nothingSent ? 1 : 0);
}

// kQuantity's after is the number 4, not a string, and kTitle changes a field that a
// kSellerHubFormat file does not carry.
const Change kPrice = change("c_price", "ls_a", "price", JsonValue("12.00"));
const Change kQuantity = change("c_qty", "ls_a", "quantity", JsonValue(4));
const Change kTitle = change("c_title", "ls_a", "title", JsonValue("New title"));

// The staged change now says 13.00 while the revision sent 12.00. The change stays staged, and the
// listing takes 12.00, the value that was sent.
Change editedSince(Change c) {
  c.after = JsonValue("13.00");
  return c;
}

// One second later than the other changes, so it counts as the later of two changes to the same
// field.
Change madeLater(Change c, std::string id, JsonValue after) {
  c.id = std::move(id);
  c.after = std::move(after);
  c.createdAt = "2026-03-15T00:00:01.000Z";
  return c;
}

// The change moves to ls_b, which revisionOf is not given. The revision then holds no entry at
// all.
Change ofAnotherListing(Change c) {
  c.listingId = "ls_b";
  return c;
}

// Notes on the cases. A title stays staged because the format cannot carry it. When the newest
// revision carried only a title, the search moves on to the older one that carried the price. In
// the three nothingSent cases the price stays 10.00 and the change stays staged, yet the status
// still becomes "updated".
INSTANTIATE_TEST_SUITE_P(
    SentChanges, ReconcileSettling,
    ::testing::Values(SentCase{"PriceAndQuantitySent",
                               {kPrice, kQuantity},
                               {{kPrice, kQuantity}},
                               std::string(kSellerHubFormat),
                               {},
                               "12.00",
                               4},
                      SentCase{"StagedAfterTheRevisionStays",
                               {kPrice, kQuantity},
                               {{kPrice}},
                               std::string(kSellerHubFormat),
                               {"c_qty"},
                               "12.00",
                               1},
                      SentCase{"TitleTheFileCannotCarryStays",
                               {kPrice, kTitle},
                               {{kPrice, kTitle}},
                               std::string(kSellerHubFormat),
                               {"c_title"},
                               "12.00",
                               1},
                      // eBay holds what it was sent, whatever the change says now.
                      SentCase{"EditedSinceStays",
                               {editedSince(kPrice)},
                               {{kPrice}},
                               std::string(kSellerHubFormat),
                               {"c_price"},
                               "12.00",
                               1},
                      SentCase{"TwoPricesInOneFileBothGoAndTheLaterIsHeld",
                               {kPrice, madeLater(kPrice, "c_price2", JsonValue("15.00"))},
                               {{kPrice, madeLater(kPrice, "c_price2", JsonValue("15.00"))}},
                               std::string(kSellerHubFormat),
                               {},
                               "15.00",
                               1},
                      SentCase{
                          "TheNewestRevisionCarryingTheListingDecides",
                          {kPrice, madeLater(kPrice, "c_price2", JsonValue("15.00"))},
                          {{kPrice, madeLater(kPrice, "c_price2", JsonValue("15.00"))}, {kPrice}},
                          std::string(kSellerHubFormat),
                          {},
                          "15.00",
                          1},
                      SentCase{"ANewerFileThatCarriedOnlyTheTitleIsPassedOver",
                               {kPrice, kTitle},
                               {{kTitle}, {kPrice}},
                               std::string(kSellerHubFormat),
                               {"c_title"},
                               "12.00",
                               1},
                      SentCase{"NoRevisionEver",
                               {kPrice},
                               {},
                               std::string(kSellerHubFormat),
                               {"c_price"},
                               "10.00",
                               1,
                               true},
                      SentCase{"TheDiagnosticJsonIsNeverUploaded",
                               {kPrice},
                               {{kPrice}},
                               std::string(kDiagnosticJsonFormat),
                               {"c_price"},
                               "10.00",
                               1,
                               true},
                      SentCase{"ARevisionWithoutThisListingSentNothingOfIt",
                               {kPrice},
                               {{ofAnotherListing(kPrice)}},
                               std::string(kSellerHubFormat),
                               {"c_price"},
                               "10.00",
                               1,
                               true}),
    test_cases::caseName);

// ls_a's entry is excluded, and ls_b's entry has no item ID, so neither was sent and nothingSent
// is 2. ls_b is still found by its label and gets "updated", but c2 stays staged.
TEST(ReconcileResults, AnEntryTheFileLeftOutSentNothing) {
  std::vector<Listing> listings{listing("ls_a", "1", "PH-1"), listing("ls_b", "", "PH-2")};
  const std::vector<Change> changes{change("c1", "ls_a"), change("c2", "ls_b")};
  Workspace before = workspaceOf(listings, changes);
  Revision revision = revisionOf(listings, changes);
  std::vector<RevisionEntry> entries = revision.entries.toVector();
  entries[0].excluded = true;  // excluded by the user; ls_b's entry has no item ID: blocked
  revision.entries = ImmutableList<RevisionEntry>(std::move(entries));
  before.revisions = ImmutableList<Revision>(std::vector<Revision>{revision});

  const ResultParse parse{{record("1", "", "success"), record("", "PH-2", "success")}, {}};
  const Reconciliation out = reconcileResults(before, parse, "r.csv", "real");
  EXPECT_EQ(changeIds(out.workspace), (std::vector<std::string>{"c1", "c2"}));
  EXPECT_EQ(out.outcome.nothingSent, 2);
  EXPECT_EQ(out.workspace.listings[0].price, "10.00");
  EXPECT_EQ(out.workspace.listings[1].localStatus, "updated");
}

// Only single digits keep the fraction at three digits: 5 gives ".005", while 10 would give
// ".0010".
Change madeAt(Change c, int millisecond) {
  c.createdAt = "2026-03-15T00:00:00.00" + std::to_string(millisecond) + "Z";
  return c;
}

// Reconciling settles c1 and c2 of ls_a (success) and c4 of ls_c (warning). c3 stays because ls_b
// was rejected, and c5 stays because it was staged after the revision. Undo must put back exactly
// those three changes, restore ls_c's earlier result, and return the changes to their original
// order with c5 still present.
TEST(UndoReconciliation, PutsBackTheListingsChangesAndStatusesExactly) {
  Listing reported = listing("ls_c", "3");
  reported.result = record("3", "", "rejected", "Earlier report");
  reported.localStatus = "rejected";
  std::vector<Listing> listings{listing("ls_a", "1"), listing("ls_b", "2"), reported};
  const std::vector<Change> sent{madeAt(change("c1", "ls_a"), 1),
                                 madeAt(change("c2", "ls_a", "quantity", 3), 2),
                                 madeAt(change("c3", "ls_b"), 3), madeAt(change("c4", "ls_c"), 4)};
  Workspace before = workspaceOf(listings, sent);
  // Staged after the revision was written.
  const Change later = madeAt(change("c5", "ls_a", "title", JsonValue("Later")), 5);
  std::vector<Change> staged = sent;
  staged.push_back(later);
  before.changes = ImmutableList<Change>(staged);
  HistoryEntry older;
  older.id = "hist_old";
  before.history = ImmutableList<HistoryEntry>({older});

  const ResultParse parse{
      {record("1", "", "success"), record("2", "", "rejected"), record("3", "", "warning")}, {}};
  const Reconciliation reconciled = reconcileResults(before, parse, "r.csv", "real");
  ASSERT_EQ(changeIds(reconciled.workspace), (std::vector<std::string>{"c3", "c5"}));
  // Index 0 is the reconciliation's own history entry, which sits in front of hist_old.
  ASSERT_EQ(undoableReconciliation(reconciled.workspace), std::optional<std::size_t>(0));

  const ReconciliationUndo undo = undoReconciliation(reconciled.workspace, 0);
  EXPECT_EQ(undo.restoredChanges, 3);
  EXPECT_EQ(undo.workspace.listings.toVector(), before.listings.toVector());
  EXPECT_EQ(undo.workspace.changes.toVector(), staged);
  // The history is now undo entry, reconciliation entry marked undone, hist_old.
  ASSERT_EQ(undo.workspace.history.size(), 3u);
  const HistoryEntry& logged = undo.workspace.history[0];
  EXPECT_EQ(logged.kind, HistoryKind::undo);
  EXPECT_EQ(logged.title, "Undid result report r.csv");
  EXPECT_EQ(logged.description, "3 staged changes restored");
  EXPECT_EQ(logged.refIds, (std::vector<std::string>{"ls_a", "ls_b", "ls_c"}));
  EXPECT_EQ(*undo.workspace.history[1].meta.find("undone"), JsonValue(true));
  EXPECT_EQ(undo.workspace.history[2].id, "hist_old");
  EXPECT_EQ(undoableReconciliation(undo.workspace), std::nullopt);  // not twice
}

// A report that matched nothing has no entry to undo. After a.csv settles and b.csv matches
// nothing, the search passes over b.csv's entry at index 0 and names a.csv's at index 1.
TEST(UndoReconciliation, OnlyReconciliationsThatChangedSomethingAndRecordedHowCanBeUndone) {
  Workspace w = workspaceOf({listing("ls_a", "1")}, {change("c1", "ls_a")});
  // A report that found nothing changed nothing: there is nothing to undo.
  const Workspace noMatch =
      reconcileResults(w, ResultParse{{record("9", "", "success")}, {}}, "r.csv", "real").workspace;
  EXPECT_EQ(undoableReconciliation(noMatch), std::nullopt);

  const Workspace matched =
      reconcileResults(w, ResultParse{{record("1", "", "success")}, {}}, "a.csv", "real").workspace;
  const Workspace both =
      reconcileResults(matched, ResultParse{{record("9", "", "success")}, {}}, "b.csv", "real")
          .workspace;
  EXPECT_EQ(undoableReconciliation(both), std::optional<std::size_t>(1));

  // An entry logged without what to put back (an older version's) ends the search.
  HistoryEntry stored = both.history[1];
  // The meta has no "restore" key, so nothing can be put back from it, and the search returns
  // nullopt instead of looking at older entries.
  stored.meta = JsonValue::Object{{"records", JsonValue(1)}, {"resolved", JsonValue(1)}};
  Workspace old = both;
  old.history = both.history.withReplaced(1, stored);
  EXPECT_EQ(undoableReconciliation(old), std::nullopt);
}

// Only the entry undoableReconciliation names may be undone: an undone one, or an older one under
// a later report, fails the check instead of putting back values that were replaced since.
TEST(UndoReconciliationDeathTest, AnEntryOtherThanTheUndoableOneFailsTheCheck) {
  // The check is an assertion, so the test is skipped when assertions are compiled out.
  OZLYN_SKIP_WITHOUT_ASSERTIONS();
  const Workspace w = workspaceOf({listing("ls_a", "1")}, {change("c1", "ls_a")});
  const Workspace first =
      reconcileResults(w, ResultParse{{record("1", "", "success")}, {}}, "a.csv", "real").workspace;
  const Workspace undone = undoReconciliation(first, 0).workspace;
  // The history of undone is undo entry at 0 and the undone a.csv entry at 1.
  EXPECT_DEATH((void)undoReconciliation(undone, 1), "not the reconciliation to undo");

  const Workspace second =
      reconcileResults(undone, ResultParse{{record("1", "", "success")}, {}}, "b.csv", "real")
          .workspace;
  // The history is now b.csv at 0, the undo entry at 1 and a.csv at 2. Index 2 lies under a later
  // report.
  ASSERT_EQ(undoableReconciliation(second), std::optional<std::size_t>(0));
  EXPECT_DEATH((void)undoReconciliation(second, 2), "not the reconciliation to undo");
}

TEST(ReconcileResults, AStoredListingWritesItsNewOutcome) {
  // A listing read from a document whose result fields were odd: the new values are written.
  const std::string stored =
      R"({"id":"ls_a","itemId":"1","localStatus":5,"validationState":null,"result":"x"})";
  // The stored localStatus is a number, validationState is null and result is a string, yet the
  // record still reads as a Listing.
  std::optional<Listing> read = recordFromJsonText<Listing>(stored);
  ASSERT_TRUE(read.has_value());
  const Workspace before = workspaceOf({*read}, {});
  // The success record must overwrite all three odd fields with proper values, including the
  // record's raw "report.csv:1".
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
  // The first two values are the five records in total and the two successes, and each of the
  // other three statuses occurs once. The UnreferencedRow adds nothing, so the total is 5, not 6.
  EXPECT_EQ(countResults(parse), (ResultCounts{5, 2, 1, 1, 1}));
}

}  // namespace
}  // namespace ozlyn
