// The store's single-change actions, undo and the history log's own actions, through a real
// store: what is staged, what is removed, what the log says.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editing/editing.h"
#include "state/json_codec.h"
#include "state/state_document.h"
#include "store/change_actions.h"
#include "store/store_actions.h"
#include "tests/store/store_test_support.h"
#include "tests/support/named_case.h"
#include "validation/validation.h"

namespace ozlyn {
namespace {

using test_support::optionsWith;
using test_support::RecordingRepository;

// Three listings that later tests rely on: ls_1 at "10.00" × 1, ls_2 at "5.00" × 2 and ls_3 at
// "2.50" × 9. The result of normaliseState is dereferenced without a check, so this text must stay
// acceptable to it.
StateDocument inventory() {
  return *normaliseState(
      R"({"schemaVersion":3,"listings":[)"
      R"({"id":"ls_1","itemId":"1","title":"Phone","price":"10.00","quantity":1},)"
      R"({"id":"ls_2","itemId":"2","title":"Case","price":"5.00","quantity":2},)"
      R"({"id":"ls_3","itemId":"3","title":"Cable","price":"2.50","quantity":9})"
      R"(]})");
}

// A bulk price operation over the three listings, as a bulk commit stages it.
Workspace withBulkOperation(Workspace workspace, std::string createdAt) {
  // The fixture's own changes are kept first, and the three bulk changes are appended after them.
  // The operation record lists its changes by changeIds, and each change points back through
  // source.bulkOpId; the undo tests depend on both links. No change sets before.
  std::vector<Change> changes = workspace.changes.toVector();
  BulkOperation operation;
  operation.id = "bulk_1";
  operation.kind = "price";
  operation.label = "Bulk edit prices";
  operation.listingIds = {"ls_1", "ls_2", "ls_3"};
  operation.createdAt = createdAt;
  operation.applied = true;
  for (const std::string id : {"ls_1", "ls_2", "ls_3"}) {
    Change change;
    change.id = "chg_bulk_" + id;
    change.listingId = id;
    change.field = "price";
    change.after = JsonValue("20.00");
    change.source.kind = ChangeSourceKind::bulk;
    change.source.bulkOpId = "bulk_1";
    change.source.operationId = "op_1";
    change.createdAt = createdAt;
    operation.changeIds.push_back(change.id);
    changes.push_back(std::move(change));
  }
  // Replaces bulkOps outright, so this operation is the only record the workspace holds.
  workspace.changes = ImmutableList<Change>(std::move(changes));
  workspace.bulkOps = ImmutableList<BulkOperation>({operation});
  return workspace;
}

// Each test gets a fresh store over a RecordingRepository seeded with inventory(). The constructor
// runs boot and waits for it, so every test starts with the three listings loaded and no changes,
// bulk records or history.
class ChangeActionsTest : public ::testing::Test {
 protected:
  ChangeActionsTest() {
    store_.run([](StoreSession& s) { boot(s); }).get();
  }

  template <class Action>
  auto run(Action action) {
    return store_.run(std::move(action)).get();
  }
  // Returns setManualField's answer, which the tests read as whether a change was staged (true) or
  // refused (false).
  bool stage(std::string listingId, std::string field, FieldValue value) {
    return run([&](StoreSession& s) { return setManualField(s, listingId, field, value); });
  }
  Workspace workspace() {
    return run([](StoreSession& s) { return activeWorkspace(s.state); });
  }
  // Folds all of the workspace's changes onto the listing through applyChanges and renders the
  // field as JSON text. Strings therefore come back quoted, as in "\"15.00\"". An unknown listing
  // gives the empty string, and the field's value is dereferenced without a check.
  std::string effective(const std::string& listingId, const std::string& field) {
    const Workspace ws = workspace();
    for (const Listing& listing : ws.listings) {
      if (listing.id != listingId) continue;
      return toJsonText(
          *getFieldValue(applyChanges(listing, ws.changes.toVector()).listing(), field));
    }
    return "";
  }
  // The default timestamp has to be older than a change staged while the test runs;
  // UndoLastTakesAManualEditFirst relies on that ordering.
  void addBulkOperation(std::string createdAt = "2026-01-01T00:00:00.000Z") {
    run([&](StoreSession& s) {
      updateActiveWorkspace(s.state, withBulkOperation(activeWorkspace(s.state), createdAt));
    });
  }

  // Declared before store_ because members initialise in declaration order, and store_'s
  // initialiser reads repository_.
  std::shared_ptr<RecordingRepository> repository_ =
      std::make_shared<RecordingRepository>(inventory());
  AppStore store_{optionsWith(repository_, std::chrono::milliseconds(1))};
};

// The second change's before is "12.00", the effective value after the first edit, not the
// imported "10.00". Returning to the imported value appends a third change instead of dropping the
// earlier two.
TEST_F(ChangeActionsTest, EachEditIsAFurtherChangeFromTheEffectiveValue) {
  EXPECT_TRUE(stage("ls_1", "price", JsonValue("12.00")));
  EXPECT_TRUE(stage("ls_1", "price", JsonValue("15.00")));
  const Workspace ws = workspace();
  ASSERT_EQ(ws.changes.size(), 2u);
  EXPECT_EQ(ws.changes[1].before, JsonValue("12.00"));
  EXPECT_EQ(ws.changes[1].source.kind, ChangeSourceKind::manual);
  EXPECT_EQ(effective("ls_1", "price"), "\"15.00\"");

  // Back to the imported value: a further change, the listing stays dirty.
  EXPECT_TRUE(stage("ls_1", "price", JsonValue("10.00")));
  EXPECT_EQ(workspace().changes.size(), 3u);
  EXPECT_EQ(effective("ls_1", "price"), "\"10.00\"");
  // Forces any pending save into the repository before saved() is checked.
  store_.flush();
  EXPECT_FALSE(repository_->saved().empty());
}

struct StagingCase {
  const char* name;
  const char* field;
  JsonValue value;
  // The value stage is expected to return for this case.
  bool staged;
};
using ::ozlyn::test_cases::PrintTo;

class StagingTest : public ChangeActionsTest, public ::testing::WithParamInterface<StagingCase> {};

TEST_P(StagingTest, StagesOnlyValidValuesThatDifferAsJsonText) {
  // ls_2's price is "5.00" and its quantity the number 2.
  EXPECT_EQ(stage("ls_2", GetParam().field, GetParam().value), GetParam().staged);
  // The fixture starts with no changes, so a refused or equal value leaves the list empty.
  EXPECT_EQ(workspace().changes.size(), GetParam().staged ? 1u : 0u);
}

// "5.0" differs from "5.00" as text, so it stages. The string "2" differs from the number 2, so it
// stages too. A title of 80 characters is accepted and one of 81 is refused. The price "0.00" is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Values, StagingTest,
    ::testing::Values(StagingCase{"sameText", "price", JsonValue("5.00"), false},
                      StagingCase{"sameAmountOtherText", "price", JsonValue("5.0"), true},
                      StagingCase{"sameNumber", "quantity", JsonValue(2), false},
                      StagingCase{"numberAsText", "quantity", JsonValue("2"), true},
                      StagingCase{"titleOf80", "title", JsonValue(std::string(80, 'x')), true},
                      StagingCase{"titleOf81", "title", JsonValue(std::string(81, 'x')), false},
                      StagingCase{"zeroPrice", "price", JsonValue("0.00"), false}),
    ::ozlyn::test_cases::caseName);

// A refused stage also schedules no save, so nothing reaches the repository even after a flush.
TEST_F(ChangeActionsTest, AnUnknownListingStagesNothingAndSavesNothing) {
  EXPECT_FALSE(stage("ls_missing", "price", JsonValue("1.00")));
  store_.flush();
  EXPECT_TRUE(repository_->saved().empty());
}

// The list is replaced by ls_2 and a copy of ls_3 renamed ls_9. ls_1 and ls_3 can then no longer
// be staged, although ls_1 still has a change, and ls_9 takes its before value of "2.50" from the
// copied ls_3.
TEST_F(ChangeActionsTest, StagingFindsListingsOfTheCurrentListOnly) {
  ASSERT_TRUE(stage("ls_1", "price", JsonValue("12.00")));
  run([](StoreSession& s) {
    Workspace next = activeWorkspace(s.state);
    std::vector<Listing> listings = {next.listings[1], next.listings[2]};
    // listings[1] is the copy of the original ls_3.
    listings[1].id = "ls_9";
    next.listings = ImmutableList<Listing>(std::move(listings));
    updateActiveWorkspace(s.state, std::move(next));
  });
  EXPECT_FALSE(stage("ls_1", "price", JsonValue("13.00")));
  EXPECT_FALSE(stage("ls_3", "price", JsonValue("3.00")));
  ASSERT_TRUE(stage("ls_9", "price", JsonValue("3.00")));
  const Workspace ws = workspace();
  ASSERT_EQ(ws.changes.size(), 2u);
  EXPECT_EQ(ws.changes[1].listingId, "ls_9");
  EXPECT_EQ(ws.changes[1].before, JsonValue("2.50"));
}

// Many changes, over several blocks of the list; one in the middle is the newest.
Workspace withManyChanges(Workspace workspace, std::size_t count, std::size_t newest) {
  std::vector<Change> changes;
  for (std::size_t i = 0; i < count; ++i) {
    Change change;
    change.id = "chg_" + std::to_string(i);
    change.listingId = "ls_" + std::to_string(1 + i % 3);
    change.field = "quantity";
    change.after = JsonValue(std::int64_t(i + 1));
    change.createdAt = i == newest ? "2026-02-01T00:00:00.000Z" : "2026-01-01T00:00:00.000Z";
    changes.push_back(std::move(change));
  }
  workspace.changes = ImmutableList<Change>(std::move(changes));
  return workspace;
}

std::vector<std::string> changeIds(const Workspace& workspace) {
  std::vector<std::string> ids;
  for (const Change& change : workspace.changes) ids.push_back(change.id);
  return ids;
}

// Three ways to remove changes from a list of 300 must each take exactly their own changes and
// keep the others in order.
TEST_F(ChangeActionsTest, UndoingRemovesExactlyTheChangeAmongMany) {
  run([](StoreSession& s) {
    updateActiveWorkspace(s.state, withManyChanges(activeWorkspace(s.state), 300, 130));
  });
  std::vector<std::string> expected = changeIds(workspace());
  run([](StoreSession& s) { undoLast(s); });
  // chg_130 is the newest by createdAt, and ids run from chg_0 in order, so it sits at index 130.
  expected.erase(expected.begin() + 130);
  EXPECT_EQ(changeIds(workspace()), expected);

  run([](StoreSession& s) { undoChange(s, "chg_64"); });
  expected.erase(std::find(expected.begin(), expected.end(), "chg_64"));
  EXPECT_EQ(changeIds(workspace()), expected);

  run([](StoreSession& s) { revertField(s, "ls_2", "quantity"); });
  // substr(4) drops "chg_" to recover i. Since i % 3 == 1 means listing ls_2, this removes every
  // change revertField took.
  std::erase_if(expected, [](const std::string& id) { return std::stoi(id.substr(4)) % 3 == 1; });
  EXPECT_EQ(changeIds(workspace()), expected);
}

// Four changes are staged: two to ls_1's price, one to ls_1's title and one to ls_2's price.
TEST_F(ChangeActionsTest, DiscardingOneChangeAFieldOrAListing) {
  ASSERT_TRUE(stage("ls_1", "price", JsonValue("12.00")));
  ASSERT_TRUE(stage("ls_1", "title", JsonValue("Phone X")));
  ASSERT_TRUE(stage("ls_1", "price", JsonValue("13.00")));
  ASSERT_TRUE(stage("ls_2", "price", JsonValue("6.00")));

  // Removing both ls_1 price changes leaves the title change and ls_2's change, in their original
  // order.
  run([](StoreSession& s) { revertField(s, "ls_1", "price"); });
  Workspace ws = workspace();
  ASSERT_EQ(ws.changes.size(), 2u);
  EXPECT_EQ(ws.changes[0].field, "title");

  const std::string titleChange = ws.changes[0].id;
  run([&](StoreSession& s) { undoChange(s, titleChange); });
  EXPECT_EQ(workspace().changes.size(), 1u);
  // An unknown change id leaves the list as it was.
  run([](StoreSession& s) { undoChange(s, "chg_unknown"); });
  EXPECT_EQ(workspace().changes.size(), 1u);

  run([](StoreSession& s) { undoListing(s, "ls_2"); });
  EXPECT_TRUE(workspace().changes.empty());
}

// Even with nothing to remove, undoListing leads to exactly one save.
TEST_F(ChangeActionsTest, UndoingAListingWithoutChangesStillSaves) {
  run([](StoreSession& s) { undoListing(s, "ls_3"); });
  store_.flush();
  EXPECT_EQ(repository_->saved().size(), 1u);
}

// Three bulk changes plus one manual change gives the 4 in the title. The bulk record stays marked
// applied, and a single undo entry with no description is logged.
TEST_F(ChangeActionsTest, ClearingChangesLogsTheCountAndLeavesBulkRecordsApplied) {
  addBulkOperation();
  ASSERT_TRUE(stage("ls_3", "title", JsonValue("Cable 2m")));
  run([](StoreSession& s) { clearChanges(s); });
  const Workspace ws = workspace();
  EXPECT_TRUE(ws.changes.empty());
  EXPECT_TRUE(ws.bulkOps[0].applied);
  ASSERT_EQ(ws.history.size(), 1u);
  EXPECT_EQ(ws.history[0].kind, HistoryKind::undo);
  EXPECT_EQ(ws.history[0].title, "Cleared all pending changes (4)");
  EXPECT_FALSE(ws.history[0].description.has_value());
}

// With only the bulk changes staged, undoLast removes all three and marks the record unapplied.
// The entry quotes the record's label, counts its listingIds and lists them as refIds, with an
// empty meta object.
TEST_F(ChangeActionsTest, UndoingABulkOperationRemovesAllItsChangesAndLogsIt) {
  addBulkOperation();
  run([](StoreSession& s) { undoLast(s); });
  const Workspace ws = workspace();
  EXPECT_TRUE(ws.changes.empty());
  EXPECT_FALSE(ws.bulkOps[0].applied);
  ASSERT_EQ(ws.history.size(), 1u);
  EXPECT_EQ(ws.history[0].title, "Undid \"Bulk edit prices\" (3 listings)");
  EXPECT_EQ(ws.history[0].refIds, (std::vector<std::string>{"ls_1", "ls_2", "ls_3"}));
  EXPECT_EQ(toJsonText(ws.history[0].meta), "{}");
}

// The manual edit is newer, so the first undoLast removes only it and logs nothing. The second
// removes all three bulk changes together and logs one entry. The third finds nothing left, and
// the log stays at one entry.
TEST_F(ChangeActionsTest, UndoLastTakesAManualEditFirstThenTheWholeBulkOperation) {
  addBulkOperation("2026-01-01T00:00:00.000Z");
  ASSERT_TRUE(stage("ls_1", "title", JsonValue("Phone X")));  // made now: newer
  run([](StoreSession& s) { undoLast(s); });
  Workspace ws = workspace();
  EXPECT_EQ(ws.changes.size(), 3u);
  EXPECT_TRUE(ws.history.empty());  // a single change's undo writes no entry
  run([](StoreSession& s) { undoLast(s); });
  ws = workspace();
  EXPECT_TRUE(ws.changes.empty());
  EXPECT_EQ(ws.history.size(), 1u);
  run([](StoreSession& s) { undoLast(s); });  // nothing left: nothing happens
  EXPECT_EQ(workspace().history.size(), 1u);
}

// With the record gone, the only link left between the operation and its changes is each change's
// source.bulkOpId. The entry falls back to a generic title with no refIds.
TEST_F(ChangeActionsTest, UndoingAnOperationWhoseRecordIsGoneStillRemovesItsChanges) {
  addBulkOperation();
  run([](StoreSession& s) {
    Workspace next = activeWorkspace(s.state);
    next.bulkOps = ImmutableList<BulkOperation>();  // dropped by the cap
    updateActiveWorkspace(s.state, std::move(next));
  });
  run([](StoreSession& s) { undoBulkOp(s, "bulk_1"); });
  const Workspace ws = workspace();
  EXPECT_TRUE(ws.changes.empty());
  EXPECT_EQ(ws.history[0].title, "Undid bulk operation");
  EXPECT_TRUE(ws.history[0].refIds.empty());
}

// An id that matches nothing removes no change and leaves the record applied, yet a generic entry
// is still logged.
TEST_F(ChangeActionsTest, UndoingAnUnknownOperationRemovesNothingAndStillLogs) {
  addBulkOperation();
  run([](StoreSession& s) { undoBulkOp(s, "bulk_other"); });
  const Workspace ws = workspace();
  EXPECT_EQ(ws.changes.size(), 3u);
  EXPECT_TRUE(ws.bulkOps[0].applied);
  EXPECT_EQ(ws.history[0].title, "Undid bulk operation");
}

// Each clearChanges logs an entry even when there is nothing to clear, so 201 calls overflow the
// log by one. clearHistory then empties it without adding an entry of its own.
TEST_F(ChangeActionsTest, TheLogKeepsTheNewest200AndClearingItWritesNoEntry) {
  for (int i = 0; i < 201; ++i) run([](StoreSession& s) { clearChanges(s); });
  EXPECT_EQ(workspace().history.size(), 200u);
  run([](StoreSession& s) { clearHistory(s); });
  EXPECT_TRUE(workspace().history.empty());
}

// The fixture starts with no changes, so changes[0] is chg_bulk_ls_1. Setting its price to "0.00"
// gives the change its own price-zero issue, and ls_1's effective price becomes "0.00" as well.
// validationOf must report that issue once, and report nothing for ls_2 or for an unknown listing.
TEST_F(ChangeActionsTest, ValidationOfListsAnIssueReportedTwiceOnce) {
  addBulkOperation();
  // A bulk change to an invalid price carries its error, as the listing rules do.
  run([](StoreSession& s) {
    Workspace next = activeWorkspace(s.state);
    std::vector<Change> changes = next.changes.toVector();
    changes[0].after = JsonValue("0.00");
    changes[0].validation = validateChange(changes[0]);
    next.changes = ImmutableList<Change>(std::move(changes));
    updateActiveWorkspace(s.state, std::move(next));
  });
  const auto issues = run([](StoreSession& s) { return validationOf(s.state, "ls_1"); });
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0].code, "price-zero");
  EXPECT_TRUE(run([](StoreSession& s) { return validationOf(s.state, "ls_2"); }).empty());
  EXPECT_TRUE(run([](StoreSession& s) { return validationOf(s.state, "ls_none"); }).empty());
}

}  // namespace
}  // namespace ozlyn
