// Result reports through a real store: what a report settles (only what a written revision
// file sent), what it leaves staged, how it finds listings, undoing it, the summary, the save,
// the sample workspace, and a report that cannot be read changing nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include "state/listing_fields.h"
#include "store/change_actions.h"
#include "store/result_actions.h"
#include "store/revision_actions.h"
#include "store/store_actions.h"
#include "tests/results/report_testing.h"
#include "tests/store/store_test_support.h"
#include "tests/support/named_case.h"
#include "tests/support/thrown_code.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_errors::thrownCode;

using ::ozlyn::test_cases::PrintTo;
using results_testing::fixture;
using test_support::optionsWith;
using test_support::RecordingRepository;
using test_support::stageTestChange;

// An edit made through the editor: item ID, field, value.
struct Edit {
  // The item ID as the import gave it; edit turns it into the listing's internal id.
  std::string itemId;
  std::string field;
  // A string or a number, depending on the field; the cases use strings for price and title and
  // integers for quantity.
  JsonValue value;
};

// Boots a store over a recording repository and imports four listings, so each test starts with
// 123, 456, 789 and 999 and nothing staged.
class ResultStore {
 public:
  ResultStore() {
    store_ = std::make_unique<AppStore>(optionsWith(repository_));
    // get() blocks until the session work has run, so the constructor returns with the store
    // booted.
    store_->run([](StoreSession& s) { boot(s); }).get();
    const ImportResult imported =
        store_
            ->run([](StoreSession& s) {
              // 999 carries 123's custom label in another letter case.
              const ParsedTable table = ParsedTable::fromRows(
                  {"ItemID", "CustomLabel", "Title", "StartPrice", "Quantity"},
                  {{"123", "PH-1", "Phone", "10.00", "1"},
                   {"456", "PH-2", "Case", "5.00", "1"},
                   {"789", "PH-3", "Cable", "2.00", "1"},
                   {"999", "ph-1", "Phone too", "3.00", "1"}});
              return commitImport(s, table, detectMapping(table).mapping, "export.csv");
            })
            .get();
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a constructor.
    EXPECT_EQ(imported.imported, 4);
  }

  StoreState state() {
    // Returns a copy of the session state, so a snapshot taken before a step can be compared with
    // one taken after it.
    return store_->run([](StoreSession& s) { return s.state; }).get();
  }
  std::string idOf(std::string_view itemId) { return byItemId(state(), itemId).id.str(); }
  // Searches only the real workspace and throws if the item ID is absent, which fails the calling
  // test.
  static const Listing& byItemId(const StoreState& s, std::string_view itemId) {
    for (const Listing& l : s.realWorkspace.listings) {
      if (l.itemId == itemId) return l;
    }
    throw std::runtime_error("no listing " + std::string(itemId));
  }

  void edit(const Edit& e) {
    const std::string id = idOf(e.itemId);
    const bool staged =
        store_->run([&](StoreSession& s) { return setManualField(s, id, e.field, e.value); }).get();
    // ASSERT leaves only this helper, so a refused edit is reported with its item ID and field,
    // and the test goes on.
    ASSERT_TRUE(staged) << e.itemId << " " << e.field;
  }
  void revise() {
    // Writes a revision file from what is staged; the report is settled only against changes this
    // file sent.
    store_->run([](StoreSession& s) { (void)generateRevisionFile(s); }).get();
  }
  ResultImport report(const std::string& text) {
    // Every report goes in under the name "report.csv".
    return importResultFile(*store_, ImportFile{"report.csv", text});
  }
  UndoneStep undoLast() {
    return store_->run([](StoreSession& s) { return ozlyn::undoLast(s); }).get();
  }

  // "itemId field value" of every staged change, in list order.
  std::vector<std::string> pending() {
    const StoreState s = state();
    std::vector<std::string> lines;
    for (const Change& c : s.realWorkspace.changes) {
      std::string itemId;
      for (const Listing& l : s.realWorkspace.listings) {
        // The item ID stays empty if no listing matches the change's listingId.
        if (l.id == c.listingId) itemId = l.itemId.str();
      }
      lines.push_back(itemId + " " + c.field + " " + textOfValue(c.after));
    }
    return lines;
  }

  // Shared with the store's options so the test can still read saved() after flush.
  std::shared_ptr<RecordingRepository> repository_ = std::make_shared<RecordingRepository>();
  std::unique_ptr<AppStore> store_;
};

// "price quantity localStatus message" of a listing ("-" for no message).
std::string outcomeOf(const Listing& l) {
  // Quantity is read through listingField and textOfValue, so it prints like staged values do.
  return l.price.str() + " " + textOfValue(listingField(l, "quantity")) + " " +
         l.localStatus.str() + " " +
         (l.result && l.result->message ? l.result->message->str() : "-");
}

struct ReportCase {
  std::string name;
  std::vector<Edit> beforeRevision;
  // When false, no revision file is written, so the report finds nothing that was sent.
  bool revise = true;
  std::vector<Edit> afterRevision;
  std::string report;
  std::vector<std::string> pending;             // staged afterwards
  std::map<std::string, std::string> outcomes;  // item ID -> outcomeOf; others untouched
  // Compared with the outcome's resolvedChanges.
  std::int64_t settled = 0;
  // Compared with the outcome's nothingSent.
  std::int64_t nothingSent = 0;
  // Labels as written in the report that matched more than one listing.
  std::vector<std::string> ambiguousLabels;
};

class ResultReportFlow : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ResultReportFlow, SettlesOnlyWhatWasSentAndUndoesInOneStep) {
  const ReportCase& c = GetParam();
  ResultStore store;
  for (const Edit& e : c.beforeRevision) store.edit(e);
  if (c.revise) store.revise();
  for (const Edit& e : c.afterRevision) store.edit(e);
  // The snapshot is taken after every edit, so the comparisons and the undo check see only the
  // report's effect.
  const StoreState before = store.state();

  const ResultImport imported = store.report(c.report);
  EXPECT_EQ(imported.outcome.resolvedChanges, c.settled);
  EXPECT_EQ(imported.outcome.nothingSent, c.nothingSent);
  EXPECT_EQ(imported.outcome.ambiguousLabels, c.ambiguousLabels);
  EXPECT_EQ(store.pending(), c.pending);
  const StoreState after = store.state();
  // Listings are compared by position, so the report must not reorder them.
  for (std::size_t i = 0; i < after.realWorkspace.listings.size(); ++i) {
    const Listing& l = after.realWorkspace.listings[i];
    const auto expected = c.outcomes.find(l.itemId.str());
    // A listing with no expected outcome must be left exactly as it was, field for field.
    if (expected == c.outcomes.end()) {
      EXPECT_EQ(l, before.realWorkspace.listings[i]) << l.itemId.str() << " was touched";
    } else {
      EXPECT_EQ(outcomeOf(l), expected->second) << l.itemId.str();
    }
  }

  // One undo puts back the changes, the imported values and the statuses.
  EXPECT_EQ(store.undoLast(), UndoneStep::resultReport);
  const StoreState undone = store.state();
  EXPECT_EQ(undone.realWorkspace.listings.toVector(), before.realWorkspace.listings.toVector());
  EXPECT_EQ(undone.realWorkspace.changes.toVector(), before.realWorkspace.changes.toVector());
  // history[0] is the newest entry, and it must record the undo.
  EXPECT_EQ(undone.realWorkspace.history[0].kind, HistoryKind::undo);
}

// Shared header: item ID, status and the Seller Hub message column.
const std::string kIdStatus = "Item ID,Status,Error and Warning Message\n";

// In SentAndAccepted both sent changes settle (2), 123 takes 12.00 and reads updated, 456 takes
// quantity 4 with its warning text; a rejection keeps the change staged and the old price; a
// success for a title-only edit, or with no revision written, settles nothing, counts one as
// nothing sent, and still marks the listing updated.
INSTANTIATE_TEST_SUITE_P(
    Reconciliation, ResultReportFlow,
    ::testing::Values(
        ReportCase{"SentAndAccepted",
                   {{"123", "price", "12.00"}, {"456", "quantity", 4}},
                   true,
                   {},
                   kIdStatus + "123,Success,\n456,Warning,Quantity checked\n",
                   {},
                   {{"123", "12.00 1 updated -"}, {"456", "5.00 4 warning Quantity checked"}},
                   2},
        ReportCase{"SentAndRejected",
                   {{"123", "price", "12.00"}},
                   true,
                   {},
                   kIdStatus + "123,Failure,Price is below the minimum\n",
                   {"123 price 12.00"},
                   {{"123", "10.00 1 rejected Price is below the minimum"}},
                   0},
        // The title never travels in the file; the quantity was staged after it was written.
        ReportCase{"StagedAfterTheRevisionAndTitleStay",
                   {{"123", "price", "12.00"}, {"123", "title", "Phone, boxed"}},
                   true,
                   {{"123", "quantity", 5}},
                   kIdStatus + "123,Success,\n",
                   {"123 title Phone, boxed", "123 quantity 5"},
                   {{"123", "12.00 1 updated -"}},
                   1},
        ReportCase{"AFieldTheFileCannotCarry",
                   {{"456", "title", "Case, clear"}},
                   true,
                   {},
                   kIdStatus + "456,Success,\n",
                   {"456 title Case, clear"},
                   {{"456", "5.00 1 updated -"}},
                   0,
                   1},
        // The row for 123 must not settle 999, which shares its label; a label-only row for
        // that label is reported, not guessed.
        ReportCase{"TwoListingsShareALabel",
                   {{"123", "price", "12.00"}, {"999", "price", "4.00"}},
                   true,
                   {},
                   "Item number,Custom label (SKU),Status\n123,PH-1,Success\n,ph-1,Success\n",
                   {"999 price 4.00"},
                   {{"123", "12.00 1 updated -"}},
                   1,
                   0,
                   {"ph-1"}},
        ReportCase{"ARowKeyedOnlyByItsLabel",
                   {{"789", "price", "2.50"}},
                   true,
                   {},
                   "Custom label (SKU),Status\nPH-3,Success\n",
                   {},
                   {{"789", "2.50 1 updated -"}},
                   1},
        ReportCase{"NoRevisionEverWritten",
                   {{"123", "price", "12.00"}},
                   false,
                   {},
                   kIdStatus + "123,Success,\n",
                   {"123 price 12.00"},
                   {{"123", "10.00 1 updated -"}},
                   0,
                   1}),
    test_cases::caseName);

// An edit staged after the report has a later timestamp, so undo must take it before the report.
TEST(ResultReportUndo, AChangeStagedSinceTheReportIsUndoneFirstThenTheReport) {
  ResultStore store;
  store.edit({"123", "price", "12.00"});
  store.revise();
  const StoreState before = store.state();
  (void)store.report(kIdStatus + "123,Success,\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(5));  // a later millisecond stamp
  store.edit({"456", "price", "6.00"});

  // The first undo removes only the 456 edit made after the report.
  EXPECT_EQ(store.undoLast(), UndoneStep::change);
  EXPECT_EQ(store.pending(), std::vector<std::string>{});
  EXPECT_EQ(store.undoLast(), UndoneStep::resultReport);
  // Undoing the report puts the settled 123 price change back on the staged list.
  EXPECT_EQ(store.pending(), std::vector<std::string>{"123 price 12.00"});
  EXPECT_EQ(store.state().realWorkspace.listings.toVector(),
            before.realWorkspace.listings.toVector());
  // The report is undone once; the next undo takes the edit it had settled.
  EXPECT_EQ(store.undoLast(), UndoneStep::change);
  EXPECT_EQ(store.pending(), std::vector<std::string>{});
  // Once the original edit is undone too, nothing is left to undo.
  EXPECT_EQ(store.undoLast(), UndoneStep::nothing);
}

TEST(ResultReportStore, SellerHubReportSettlesFlagsSummarisesAndSaves) {
  ResultStore store;
  for (const char* itemId : {"123", "456", "789", "999"}) {
    const std::string id = store.idOf(itemId);
    // Stages a quantity of 4 for each listing, which the revision file then sends.
    store.store_->run([&](StoreSession& s) { stageTestChange(s, id, 4); }).get();
  }
  store.revise();
  const ResultImport imported =
      importResultFile(*store.store_, ImportFile{"seller_hub.csv", fixture("seller_hub.csv")});
  EXPECT_EQ(imported.parse.results.size(), 3u);

  const StoreState s = store.state();
  EXPECT_EQ(ResultStore::byItemId(s, "123").localStatus, "updated");
  // The success settled the staged quantity into the listing.
  EXPECT_EQ(ResultStore::byItemId(s, "123").quantity, 4);
  EXPECT_EQ(ResultStore::byItemId(s, "456").localStatus, "warning");
  EXPECT_EQ(ResultStore::byItemId(s, "789").localStatus, "rejected");  // found by its label
  EXPECT_EQ(ResultStore::byItemId(s, "789").validationState, "invalid");
  // 789 was rejected, so its change stays, and 999 is absent from the report, so its change stays
  // too.
  EXPECT_EQ(store.pending(), (std::vector<std::string>{"789 quantity 4", "999 quantity 4"}));

  ASSERT_TRUE(s.lastResultSummary.has_value());
  EXPECT_EQ(*s.lastResultSummary, (ResultSummary{3, 1, 0, 1, 1}));
  const HistoryEntry& entry = s.realWorkspace.history[0];
  EXPECT_EQ(entry.kind, HistoryKind::result);
  EXPECT_EQ(entry.title, "Processed result report seller_hub.csv");
  // Two changes were resolved: those of 123 (success) and 456 (warning).
  EXPECT_EQ(*entry.meta.find("resolved"), JsonValue(2));
  EXPECT_EQ(*entry.meta.find("workspace"), JsonValue("real"));

  // flush() writes the state out before the recording repository's last save is inspected.
  store.store_->flush();
  const std::vector<std::string> saved = store.repository_->saved();
  ASSERT_FALSE(saved.empty());
  EXPECT_NE(saved.back().find(R"("localStatus":"rejected")"), std::string::npos);
  EXPECT_NE(saved.back().find(R"("raw":"seller_hub.csv:123")"), std::string::npos);
}

// The edit in the real workspace is made before entering the sample workspace, which is where the
// report is then applied.
TEST(ResultReportStore, TheSampleWorkspaceIsReconciledAndTheRealOneLeftAlone) {
  ResultStore store;
  store.edit({"123", "price", "12.00"});
  const StoreState before = store.state();
  store.store_->run([](StoreSession& s) { enterDemo(s); }).get();
  const ResultImport imported = store.report("Item ID,Status\n123,Success\n");
  EXPECT_EQ(imported.parse.results.size(), 1u);
  const StoreState after = store.state();
  // The real workspace's listings and staged changes must match the snapshot taken before entering
  // the sample workspace.
  EXPECT_EQ(after.realWorkspace.listings, before.realWorkspace.listings);
  EXPECT_EQ(after.realWorkspace.changes, before.realWorkspace.changes);
  ASSERT_TRUE(after.demoWorkspace.has_value());
  EXPECT_EQ(*after.demoWorkspace->history[0].meta.find("workspace"), JsonValue("demo"));
}

struct UnreadableCase {
  std::string name;
  ImportFile file;
};

class ResultReportUnreadable : public ::testing::TestWithParam<UnreadableCase> {};

// A refused report must leave listings, changes and history as they were and must set no summary.
TEST_P(ResultReportUnreadable, ChangesNothing) {
  ResultStore store;
  store.edit({"123", "price", "12.00"});
  const StoreState before = store.state();
  EXPECT_EQ(thrownCode([&] { (void)importResultFile(*store.store_, GetParam().file); }),
            ErrorCode::file_unreadable);
  const StoreState after = store.state();
  EXPECT_EQ(after.realWorkspace.listings, before.realWorkspace.listings);
  EXPECT_EQ(after.realWorkspace.changes, before.realWorkspace.changes);
  EXPECT_EQ(after.realWorkspace.history, before.realWorkspace.history);
  EXPECT_FALSE(after.lastResultSummary.has_value());
}

// The binary case passes an explicit length of 12, because the literal holds NUL bytes that would
// end a plain C string.
INSTANTIATE_TEST_SUITE_P(
    NotReports, ResultReportUnreadable,
    ::testing::Values(UnreadableCase{"NotAWorkbook", {"r.xlsx", "not a workbook"}},
                      UnreadableCase{"BinaryBytes",
                                     {"r.csv", std::string("\x89PNG\r\n\x1a\n\0\0\x07\xff", 12)}},
                      UnreadableCase{"NoKnownColumn", {"r.csv", "Name,Price\nPhone,10.00\n"}}),
    test_cases::caseName);

}  // namespace
}  // namespace ozlyn
