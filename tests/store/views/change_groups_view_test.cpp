// The Changes screen's view model through a real store: grouping and its order, the counts and
// texts, the bulk operations offered for undo, the window, and the sample workspace.
#include <gtest/gtest.h>

#include "store/views/change_groups_view.h"
#include "tests/store/views/views_test_support.h"
#include "tests/support/named_case.h"

namespace ozlyn {
namespace {

using views_test::at;
using views_test::change;
using views_test::length;
using views_test::listing;
using views_test::text;
using views_test::ViewStore;
using views_test::workspaceOf;

// An operation over the three listings that holds the single change chg_b. Only `applied` differs
// between the two operations the workspace keeps.
BulkOperation bulkOperation(std::string id, bool applied) {
  BulkOperation operation;
  operation.id = std::move(id);
  operation.kind = "price";
  operation.label = "Bulk edit prices";
  operation.listingIds = {"ls_1", "ls_2", "ls_3"};
  operation.changeIds = {"chg_b"};
  operation.applied = applied;
  return operation;
}

// Six changes over four listing ids; ls_gone has no listing. ls_3 gets one change marked invalid
// and one made by bulk_1, which keeps ls_3's two rows apart in the view.
Workspace editedWorkspace() {
  Change invalid = change("chg_4", "ls_3", "price", JsonValue("1.00"), JsonValue("-5"),
                          "2026-01-01T00:00:01.000Z");
  invalid.validation.status = VerdictStatus::error;
  Change bulk =
      change("chg_b", "ls_3", "quantity", JsonValue(1), JsonValue(4), "2026-01-01T00:00:02.000Z");
  bulk.source.kind = ChangeSourceKind::bulk;
  bulk.source.bulkOpId = "bulk_1";
  Workspace workspace = workspaceOf(
      {listing("ls_1", "111", "Phone"), listing("ls_2", "222", "Case"),
       listing("ls_3", "333", "Cable", "1.00")},
      {// ls_1's newest change comes first in the list; its last change is older than ls_2's.
       change("chg_1", "ls_1", "price", JsonValue("10.00"), JsonValue("12.00"),
              "2026-01-05T00:00:00.000Z"),
       change("chg_2", "ls_2", "title", JsonValue("Case"), JsonValue("Case 2"),
              "2026-01-03T00:00:00.000Z"),
       change("chg_3", "ls_1", "quantity", JsonValue(1), JsonValue(1), "2026-01-02T00:00:00.000Z"),
       change("chg_gone", "ls_gone", "price", JsonValue("1.00"), JsonValue("2.00"),
              "2026-01-09T00:00:00.000Z"),
       invalid, bulk});
  // bulk_1 is applied and bulk_0 is not, so the view can be shown to offer only applied operations
  // for undo.
  workspace.bulkOps =
      ImmutableList<BulkOperation>({bulkOperation("bulk_1", true), bulkOperation("bulk_0", false)});
  return workspace;
}

class ChangeGroupsViewTest : public ::testing::Test {
 protected:
  // The default ViewWindow{} is expected to show every group, since the other tests read all
  // three.
  JsonValue view(ViewWindow window = {}) {
    return store_.run([&](StoreSession& s) { return changeGroupsView(s, window); });
  }
  ViewStore store_{editedWorkspace()};
};

// Each group is placed by its listing's last change in list order, not its newest one. ls_1's last
// change is chg_3 at 01-02, even though chg_1 at 01-05 is newer, so ls_2 at 01-03 comes first.
TEST_F(ChangeGroupsViewTest, GroupsAreOrderedByTheirLastChangeInListOrderNewestFirst) {
  const JsonValue v = view();
  ASSERT_EQ(length(v, "groups"), 3u);
  EXPECT_EQ(text(v, "groups.0.listingId"), "ls_2");  // last change 01-03
  EXPECT_EQ(text(v, "groups.1.listingId"), "ls_1");  // last change 01-02, though one is 01-05
  EXPECT_EQ(text(v, "groups.2.listingId"), "ls_3");  // last change 01-01T00:00:02
}

// chg_gone counts among the six changes, but its listing does not exist, so there are three
// listings and three cards.
TEST_F(ChangeGroupsViewTest, AChangeOfARemovedListingIsCountedButHasNoCard) {
  const JsonValue v = view();
  EXPECT_EQ(text(v, "changeCount"), "6");
  EXPECT_EQ(text(v, "listingCount"), "3");
  EXPECT_EQ(text(v, "description"), "6 changes across 3 listings. Nothing is sent to eBay yet.");
  EXPECT_EQ(text(v, "clearAllText"),
            "This will remove 6 staged changes across 3 listings. Your original imported "
            "listings will remain unchanged.");
}

// groups.1 is ls_1. chg_3 changes quantity 1 to 1, so it reads as not differing. In ls_3's card
// the error-status change comes first and the bulk-sourced change second, following their list
// order.
TEST_F(ChangeGroupsViewTest, RowsCarryTheirLabelsDisplayTextsAndMarks) {
  const JsonValue v = view();
  const JsonValue& phone = at(v, "groups.1");
  EXPECT_EQ(text(phone, "title"), "Phone");
  EXPECT_EQ(text(phone, "subtitle"), "111 \u00B7 No specs");
  EXPECT_EQ(text(phone, "changeCount"), "2");
  EXPECT_EQ(text(phone, "changes.0.label"), "Price");
  EXPECT_EQ(text(phone, "changes.0.beforeText"), "10.00");
  EXPECT_EQ(text(phone, "changes.0.afterText"), "12.00");
  EXPECT_EQ(text(phone, "changes.0.differs"), "true");
  EXPECT_EQ(text(phone, "changes.1.differs"), "false");

  const JsonValue& cable = at(v, "groups.2");
  EXPECT_EQ(text(cable, "changes.0.invalid"), "true");
  EXPECT_EQ(text(cable, "changes.0.bulk"), "false");
  EXPECT_EQ(text(cable, "changes.1.invalid"), "false");
  EXPECT_EQ(text(cable, "changes.1.bulk"), "true");
}

// ls_2's staged title change to "Case 2" is what its card shows, not the imported "Case".
TEST_F(ChangeGroupsViewTest, TheCardTitleIsTheEffectiveTitle) {
  EXPECT_EQ(text(view(), "groups.0.title"), "Case 2");
}

// bulk_0 is not applied, so it is left out. bulk_1's text counts its three listing ids and its one
// change id.
TEST_F(ChangeGroupsViewTest, OnlyAppliedBulkOperationsAreOffered) {
  const JsonValue v = view();
  ASSERT_EQ(length(v, "bulkOperations"), 1u);
  EXPECT_EQ(text(v, "bulkOperations.0.id"), "bulk_1");
  EXPECT_EQ(text(v, "bulkOperations.0.text"), "3 listings \u00B7 1 change");
}

// ViewWindow{1, 2} keeps only the group at position 1 (ls_1) and reports that start, while the
// counts still cover all groups. A window wholly past the end yields no groups.
TEST_F(ChangeGroupsViewTest, AWindowCutsTheGroupsButNotTheCounts) {
  const JsonValue v = view(ViewWindow{1, 2});
  ASSERT_EQ(length(v, "groups"), 1u);
  EXPECT_EQ(text(v, "groups.0.listingId"), "ls_1");
  EXPECT_EQ(text(v, "from"), "1");
  EXPECT_EQ(text(v, "listingCount"), "3");
  EXPECT_EQ(length(view(ViewWindow{7, 9}), "groups"), 0u);
}

// The order compares the times as texts, whatever their length: two listings' last changes at
// `first` and `second` (ls_a's staged first) and the listing expected on top.
struct TimeOrderCase {
  const char* name;
  const char* first;
  const char* second;
  const char* top;
};
using ::ozlyn::test_cases::PrintTo;

class ChangeGroupsTimeOrderTest : public ::testing::TestWithParam<TimeOrderCase> {};

// Two listings with one change each: c.first belongs to ls_a, staged first, and c.second to ls_b.
TEST_P(ChangeGroupsTimeOrderTest, TheNewerLastChangeComesFirst) {
  const TimeOrderCase& c = GetParam();
  ViewStore store(workspaceOf(
      {listing("ls_a", "1", "Phone"), listing("ls_b", "2", "Case")},
      {change("chg_a", "ls_a", "price", JsonValue("10.00"), JsonValue("11.00"), c.first),
       change("chg_b", "ls_b", "price", JsonValue("10.00"), JsonValue("12.00"), c.second)}));
  const JsonValue v = store.run([](StoreSession& s) { return changeGroupsView(s); });
  ASSERT_EQ(length(v, "groups"), 2u);
  EXPECT_EQ(text(v, "groups.0.listingId"), c.top);
}

// Traced as text comparison: "2026-01-01" is a prefix of the longer time and so sorts older.
// "2026-01-02" wins over a longer 01-01 time at the tenth character. The empty time is oldest, and
// equal times keep ls_a, the listing staged first.
INSTANTIATE_TEST_SUITE_P(
    Times, ChangeGroupsTimeOrderTest,
    ::testing::Values(
        TimeOrderCase{"equalTimesKeepFirstChangeOrder", "2026-01-01T00:00:00.000Z",
                      "2026-01-01T00:00:00.000Z", "ls_a"},
        TimeOrderCase{"laterMillisecond", "2026-01-01T00:00:00.001Z", "2026-01-01T00:00:00.002Z",
                      "ls_b"},
        TimeOrderCase{"differingPastTheTwentyFourthCharacter", "2026-01-01T00:00:00.000000002Z",
                      "2026-01-01T00:00:00.000000001Z", "ls_a"},
        TimeOrderCase{"equalLongTimes", "2026-01-01T00:00:00.000000001Z",
                      "2026-01-01T00:00:00.000000001Z", "ls_a"},
        TimeOrderCase{"aPrefixIsOlder", "2026-01-01", "2026-01-01T00:00:00.000Z", "ls_b"},
        TimeOrderCase{"aShortTimeAfterALongOne", "2026-01-02", "2026-01-01T00:00:00.000000001Z",
                      "ls_a"},
        TimeOrderCase{"noTimeIsOldest", "2026-01-01T00:00:00.000Z", "", "ls_a"}),
    test_cases::caseName);

// A workspace with listings but no staged changes still yields a view with zero counts, and it is
// not marked as the sample.
TEST(ChangeGroupsViewEmpty, AWorkspaceWithoutChangesHasNoGroups) {
  ViewStore store(workspaceOf({listing("ls_1", "1", "Phone")}));
  const JsonValue v = store.run([](StoreSession& s) { return changeGroupsView(s); });
  EXPECT_EQ(text(v, "changeCount"), "0");
  EXPECT_EQ(length(v, "groups"), 0u);
  EXPECT_EQ(text(v, "isSample"), "false");
}

// enterDemo switches the session to the sample workspace. The view names it "demo", sets isSample
// and adds the sample mark to the end of its description.
TEST(ChangeGroupsViewSample, TheSampleWorkspaceSaysSo) {
  ViewStore store;
  const JsonValue v = store.run([](StoreSession& s) {
    enterDemo(s);
    return changeGroupsView(s);
  });
  EXPECT_EQ(text(v, "workspace"), "demo");
  EXPECT_EQ(text(v, "isSample"), "true");
  EXPECT_TRUE(text(v, "description").ends_with(" \u00B7 sample data"));
}

}  // namespace
}  // namespace ozlyn
