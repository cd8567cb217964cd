// The Changes and Export views keep work between requests: after each action that changes what
// they show, a view asked for again must equal the same view computed with nothing kept, and
// must differ from what it showed before the action.
#include <gtest/gtest.h>

#include <functional>

#include "store/backup_actions.h"
#include "store/change_actions.h"
#include "store/revision_actions.h"
#include "store/store_actions.h"
#include "store/views/change_groups_view.h"
#include "store/views/detail/view_caches.h"
#include "store/views/export_review_view.h"
#include "tests/fs/temp_dir.h"
#include "tests/store/views/views_test_support.h"
#include "tests/support/named_case.h"

namespace ozlyn {
namespace {

using views_test::change;
using views_test::listing;
using views_test::ViewStore;
using views_test::workspaceOf;

// A fixed time point handed to exportReviewView, so the kept and the fresh computations use the
// same clock value and their JSON texts can match.
const auto kNoon = std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000));

// Three listings, with staged price changes on ls_1 and ls_2; ls_3 has none, so an edit to it
// shows up on both screens.
Workspace stagedWorkspace() {
  return workspaceOf({listing("ls_1", "111", "Phone"), listing("ls_2", "222", "Case"),
                      listing("ls_3", "333", "Cable")},
                     {change("chg_1", "ls_1", "price", JsonValue("10.00"), JsonValue("12.00"),
                             "2026-01-01T00:00:00.000Z"),
                      change("chg_2", "ls_2", "price", JsonValue("10.00"), JsonValue("9.00"),
                             "2026-01-02T00:00:00.000Z")});
}

// Both windowed views, as the page asks for them.
JsonValue screens(StoreSession& session) {
  // Both views go in one object so one text comparison covers them together; the window {0, 50}
  // holds every row of these small workspaces.
  return JsonValue(JsonValue::Object{
      {"changes", changeGroupsView(session, ViewWindow{0, 50})},
      {"export", exportReviewView(session, ViewWindow{0, 50}, kNoon)},
  });
}

// The name becomes the test name through caseName; the action runs inside the same store run that
// then asks for the screens again.
struct FreshnessCase {
  const char* name;
  std::function<void(StoreSession&)> action;
};
using ::ozlyn::test_cases::PrintTo;

class ViewFreshnessTest : public ::testing::TestWithParam<FreshnessCase> {};

// Three runs: the screens before, the screens right after the action with whatever the views kept,
// and the screens after s.views.reset() throws the kept work away. Kept must equal afresh, and it
// must differ from before, or the case proves nothing.
TEST_P(ViewFreshnessTest, AViewAfterTheActionIsTheOneComputedAfresh) {
  const testing::TempDir dir;
  // A backup folder under the temporary directory is given to the store; the directory is removed
  // when the test ends.
  ViewStore store(stagedWorkspace(), "sqlite",
                  std::make_shared<BackupFolder>(dir.path() / "backups"));
  const JsonValue before = store.run(screens);
  const JsonValue kept = store.run([&](StoreSession& s) {
    GetParam().action(s);
    return screens(s);
  });
  const JsonValue afresh = store.run([](StoreSession& s) {
    // Dropping the view caches forces both screens to be rebuilt from the state alone.
    s.views.reset();
    return screens(s);
  });
  EXPECT_EQ(toJsonText(kept), toJsonText(afresh));
  // Guards the case itself: an action that shows no change could pass the first check even when
  // nothing is updated.
  EXPECT_NE(toJsonText(kept), toJsonText(before)) << "the action changed nothing shown";
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ViewFreshnessTest,
    ::testing::Values(FreshnessCase{"anEdit",
                                    [](StoreSession& s) {
                                      setManualField(s, "ls_3", "price", JsonValue("7.00"));
                                    }},
                      FreshnessCase{"anEditOfAStagedField",
                                    [](StoreSession& s) {
                                      setManualField(s, "ls_1", "price", JsonValue("13.00"));
                                    }},
                      FreshnessCase{"anUndo", [](StoreSession& s) { undoChange(s, "chg_1"); }},
                      FreshnessCase{"anExclusion",
                                    [](StoreSession& s) { toggleExcluded(s, "ls_2"); }},
                      FreshnessCase{"anExclusionTakenBack",
                                    [](StoreSession& s) {
                                      // Toggles the exclusion, asks for the screens so the views
                                      // keep work for the excluded state, and then toggles it
                                      // back.
                                      toggleExcluded(s, "ls_2");
                                      (void)screens(s);
                                      // After toggling back, the screens would equal before, so
                                      // the ls_3 edit follows to make the inequality check
                                      // meaningful while still testing that the views let go of
                                      // the excluded state.
                                      toggleExcluded(s, "ls_2");
                                      setManualField(s, "ls_3", "price", JsonValue("7.00"));
                                    }},
                      FreshnessCase{"theSampleWorkspace", [](StoreSession& s) { enterDemo(s); }},
                      FreshnessCase{"theSampleWorkspaceAndBackAfterAnEdit",
                                    [](StoreSession& s) {
                                      // Enters the sample workspace and computes the screens
                                      // there, so the kept work belongs to the sample before the
                                      // return.
                                      enterDemo(s);
                                      (void)screens(s);
                                      exitDemo(s);
                                      // Leaving the sample alone would show the start again; the
                                      // edit of ls_3 makes the result differ from before.
                                      setManualField(s, "ls_3", "price", JsonValue("7.00"));
                                    }},
                      FreshnessCase{"aRestore",
                                    [](StoreSession& s) {
                                      // A schema version 3 backup whose single listing and change
                                      // share no ids with the staged workspace, so the restore
                                      // replaces everything shown.
                                      StateDocument backup;
                                      backup.schemaVersion = 3;
                                      backup.workspace = workspaceOf(
                                          {listing("ls_9", "999", "Charger")},
                                          {change("chg_9", "ls_9", "price", JsonValue("10.00"),
                                                  JsonValue("11.00"), "2026-02-01T00:00:00.000Z")});
                                      restoreFromBackup(s, std::move(backup), "test");
                                    }},
                      FreshnessCase{"listingsReplacedWithTheSameChanges",
                                    [](StoreSession& s) {
                                      // The changes list is the one kept, but the listing it names
                                      // is gone.
                                      Workspace next = activeWorkspace(s.state);
                                      // Removes the first listing (ls_1) but leaves the changes
                                      // list as it is, so chg_1 now names a listing that is not
                                      // there; the views must notice the listing change even
                                      // though the changes are unchanged.
                                      next.listings = next.listings.withErased(0);
                                      updateActiveWorkspace(s.state, std::move(next));
                                    }}),
    test_cases::caseName);

}  // namespace
}  // namespace ozlyn
