// The store's export actions through a real AppStore: exclusions, the readiness query, and
// preparing an update (the revision record, its history entry, the cap, the save).
#include <gtest/gtest.h>

#include "state/json_codec.h"
#include "state/state_document.h"
#include "store/revision_actions.h"
#include "store/store_actions.h"
#include "tests/export/export_test_support.h"
#include "tests/store/store_test_support.h"

namespace ozlyn {
namespace {

using namespace std::chrono_literals;
using test_support::changeOf;
using test_support::listingWith;
using test_support::optionsWith;
using test_support::RecordingRepository;

StateDocument documentWithStagedChanges() {
  StateDocument document = emptyState();
  document.workspace.listings = ImmutableList<Listing>(
      {listingWith("ls_1", "111", "Phone"), listingWith("ls_2", "222", "Tablet")});
  document.workspace.changes =
      ImmutableList<Change>({changeOf("ls_1", "price", "24.99"), changeOf("ls_2", "quantity", 3),
                             changeOf("ls_2", "title", "Tablet 64GB")});
  return document;
}

class RevisionActionsTest : public ::testing::Test {
 protected:
  template <class Action>
  auto on(Action action) {
    return store_.run(std::move(action)).get();
  }
  Workspace workspace() {
    return on([](StoreSession& s) { return activeWorkspace(s.state); });
  }
  std::vector<std::string> exclusions() {
    return on([](StoreSession& s) { return s.state.excludedListingIds; });
  }

  void SetUp() override {
    on([](StoreSession& s) { boot(s); });
  }

  std::shared_ptr<RecordingRepository> repository_ =
      std::make_shared<RecordingRepository>(documentWithStagedChanges());
  AppStore store_{optionsWith(repository_, 10ms)};
};

TEST_F(RevisionActionsTest, PreparingRecordsTheRevisionWithAHistoryEntryAndSaves) {
  const Workspace before = workspace();
  const RevisionPreparation result = on([](StoreSession& s) { return generateRevisionFile(s); });

  EXPECT_EQ(result.id, result.session->id);
  EXPECT_EQ(result.artifact.format, "ebay-file-exchange");
  EXPECT_EQ(result.artifact.changeCount, 2);
  EXPECT_EQ(result.artifact.listingCount, 2);
  EXPECT_EQ(result.session->fileContent, result.artifact.content);

  const Workspace after = workspace();
  ASSERT_EQ(after.revisions.size(), 1u);
  EXPECT_EQ(&after.revisions[0], result.session.get());  // shared, not copied
  EXPECT_EQ(after.lastRevisionId, JsonValue(result.id));
  EXPECT_TRUE(after.changes.sharesStorageWith(before.changes));  // staged changes stay

  ASSERT_EQ(after.history.size(), before.history.size() + 1);
  const HistoryEntry& entry = after.history[0];
  EXPECT_EQ(entry.kind, HistoryKind::revision);
  EXPECT_EQ(entry.title, "Prepared eBay update: 2 changes across 2 listings");
  EXPECT_EQ(entry.description, result.artifact.fileName);
  EXPECT_EQ(entry.refIds, (std::vector<std::string>{"ls_1", "ls_2"}));
  EXPECT_EQ(entry.meta, JsonValue(JsonValue::Object{{"changes", JsonValue(2)},
                                                    {"workspace", JsonValue("real")}}));

  store_.flush();
  const std::vector<std::string> saved = repository_->saved();
  ASSERT_EQ(saved.size(), 1u);
  const std::optional<StateDocument> document = normaliseState(saved[0]);
  ASSERT_TRUE(document);
  ASSERT_EQ(document->workspace.revisions.size(), 1u);
  EXPECT_EQ(document->workspace.revisions[0].fileContent, result.artifact.content);
  EXPECT_EQ(document->workspace.lastRevisionId, JsonValue(result.id));
}

// ozlyn-cli writes the file between the two steps: nothing is recorded or saved before that.
TEST_F(RevisionActionsTest, PreparingAloneRecordsNothingUntilTheRevisionIsRecorded) {
  const Workspace before = workspace();
  PreparedRevision prepared = on([](StoreSession& s) { return prepareRevisionFile(s); });
  EXPECT_EQ(prepared.artifact.changeCount, 2);
  EXPECT_EQ(prepared.revision.fileContent, prepared.artifact.content);
  store_.flush();
  EXPECT_TRUE(repository_->saved().empty());
  EXPECT_TRUE(workspace().revisions.empty());
  EXPECT_EQ(workspace().history.size(), before.history.size());

  const std::string id = prepared.revision.id;
  const RevisionPreparation recorded =
      on([&](StoreSession& s) { return recordRevision(s, std::move(prepared)); });
  EXPECT_EQ(recorded.id, id);
  const Workspace after = workspace();
  ASSERT_EQ(after.revisions.size(), 1u);
  EXPECT_EQ(after.revisions[0].id, id);
  EXPECT_EQ(after.history.size(), before.history.size() + 1);
  store_.flush();
  EXPECT_EQ(repository_->saved().size(), 1u);
}

TEST_F(RevisionActionsTest, KeepsTheFiftyNewestRevisions) {
  std::vector<std::string> ids;
  for (int i = 0; i < 51; ++i) {
    ids.push_back(on([](StoreSession& s) { return generateRevisionFile(s).id; }));
  }
  const Workspace after = workspace();
  ASSERT_EQ(after.revisions.size(), 50u);
  EXPECT_EQ(after.revisions[0].id, ids.back());
  EXPECT_EQ(after.revisions[49].id, ids[1]);
  EXPECT_EQ(after.lastRevisionId, JsonValue(ids.back()));
  EXPECT_EQ(after.history.size(), 51u);
}

TEST_F(RevisionActionsTest, ExclusionsToggleAndClearWithoutBeingSaved) {
  on([](StoreSession& s) { toggleExcluded(s, "ls_1"); });
  on([](StoreSession& s) { toggleExcluded(s, "ls_2"); });
  EXPECT_EQ(exclusions(), (std::vector<std::string>{"ls_1", "ls_2"}));
  on([](StoreSession& s) { toggleExcluded(s, "ls_1"); });
  EXPECT_EQ(exclusions(), std::vector<std::string>{"ls_2"});
  on([](StoreSession& s) { clearExclusions(s); });
  EXPECT_TRUE(exclusions().empty());
  store_.flush();
  EXPECT_TRUE(repository_->saved().empty());
}

TEST_F(RevisionActionsTest, AnExcludedListingIsRecordedButNotWritten) {
  on([](StoreSession& s) { toggleExcluded(s, "ls_2"); });
  const RevisionReadiness readiness = on([](StoreSession& s) { return checkRevisionReadiness(s); });
  EXPECT_EQ(readiness.status, ReadinessStatus::ready);
  EXPECT_EQ(readiness.checkedListings, 1);

  const RevisionPreparation result = on([](StoreSession& s) { return generateRevisionFile(s); });
  EXPECT_EQ(result.artifact.listingCount, 1);
  EXPECT_EQ(result.artifact.content.find("222"), std::string::npos);
  ASSERT_EQ(result.session->entries.size(), 2u);
  EXPECT_TRUE(result.session->entries[1].excluded);
  EXPECT_EQ(result.session->excludedListingIds, std::vector<std::string>{"ls_2"});
  EXPECT_EQ(exclusions(), std::vector<std::string>{"ls_2"});  // preparing keeps them
}

TEST_F(RevisionActionsTest, ReadinessFollowsTheExclusions) {
  on([](StoreSession& s) { toggleExcluded(s, "ls_1"); });
  on([](StoreSession& s) { toggleExcluded(s, "ls_2"); });
  const RevisionReadiness readiness = on([](StoreSession& s) { return checkRevisionReadiness(s); });
  EXPECT_EQ(readiness.status, ReadinessStatus::blocked);
  ASSERT_EQ(readiness.findings.size(), 1u);
  EXPECT_EQ(readiness.findings[0].code, "nothing-included");
}

TEST_F(RevisionActionsTest, PreparingInTheSampleWorkspaceRecordsItThereOnly) {
  on([](StoreSession& s) { enterDemo(s); });
  const Workspace demo = workspace();
  ASSERT_FALSE(demo.listings.empty());
  const std::string listingId = demo.listings[0].id.str();
  on([&](StoreSession& s) {
    Workspace next = activeWorkspace(s.state);
    next.changes = ImmutableList<Change>({changeOf(listingId, "quantity", 9)});
    updateActiveWorkspace(s.state, std::move(next));
  });
  const RevisionPreparation result = on([](StoreSession& s) { return generateRevisionFile(s); });
  EXPECT_EQ(result.artifact.changeCount, 1);
  EXPECT_EQ(workspace().revisions[0].id, result.id);
  EXPECT_EQ(workspace().history[0].meta.find("workspace")->asString(), "demo");
  const Workspace real = on([](StoreSession& s) { return s.state.realWorkspace; });
  EXPECT_TRUE(real.revisions.empty());
  EXPECT_FALSE(real.lastRevisionId.has_value());
}

}  // namespace
}  // namespace ozlyn
