// The settings screen's data view model and the backups list through a real store: counts of
// the visible workspace, where it is saved, which controls apply, and the backup sizes.
#include <gtest/gtest.h>

#include "store/views/data_summary_view.h"
#include "tests/fs/temp_dir.h"
#include "tests/store/views/views_test_support.h"
#include "tests/support/named_case.h"

namespace ozlyn {
namespace {

using views_test::at;
using views_test::length;
using views_test::listing;
using views_test::text;
using views_test::ViewStore;
using views_test::workspaceOf;

// Two listings, one change and one history entry. The history entry is what the activity line and
// the history count pick up, while imports and revisions stay at zero.
Workspace smallWorkspace() {
  Workspace workspace =
      workspaceOf({listing("ls_1", "1", "Phone"), listing("ls_2", "2", "Case")},
                  {views_test::change("chg_1", "ls_1", "price", JsonValue("10.00"),
                                      JsonValue("11.00"), "2026-01-01T00:00:00.000Z")});
  HistoryEntry entry;
  entry.id = "hist_1";
  entry.title = "Imported";
  workspace.history = ImmutableList<HistoryEntry>({entry});
  return workspace;
}

// The second ViewStore argument is the repository id. With "sqlite" the line says the data is
// saved in the system database. Clearing is offered because the real inventory has listings, and
// the warning names their count. No backups folder is given, so backups are unavailable.
TEST(DataSummaryView, CountsTheVisibleWorkspaceAndOffersClearingTheRealOne) {
  ViewStore store(smallWorkspace(), "sqlite");
  const JsonValue v = store.run([](StoreSession& s) { return dataSummaryView(s); });
  EXPECT_EQ(text(v, "figures.listings"), "2");
  EXPECT_EQ(text(v, "figures.changes"), "1");
  EXPECT_EQ(text(v, "figures.imports"), "0");
  EXPECT_EQ(text(v, "figures.revisions"), "0");
  EXPECT_EQ(text(v, "activityLine"),
            "1 activity event in this workspace \u00B7 saved in the system database.");
  EXPECT_EQ(text(v, "canClearReal"), "true");
  EXPECT_EQ(text(v, "clearText"),
            "Deletes all 2 listings, changes, imports, history, and revision records from this "
            "device.");
  EXPECT_EQ(text(v, "showDemoControls"), "false");
  EXPECT_EQ(text(v, "backupsAvailable"), "false");
}

// With the "memory" repository the view reports the data as not saved and gives the reason in the
// activity line.
TEST(DataSummaryView, AnInventoryKeptInMemoryIsNotCalledSaved) {
  ViewStore store(smallWorkspace(), "memory");
  const JsonValue v = store.run([](StoreSession& s) { return dataSummaryView(s); });
  EXPECT_EQ(text(v, "saved"), "false");
  EXPECT_EQ(text(v, "activityLine"),
            "1 activity event in this workspace \u00B7 not saved: the system database is "
            "unavailable.");
}

// In the sample workspace the figures are the sample's, not the two real listings. Demo controls
// show, the real inventory cannot be cleared from there, and so there is no clearing text.
TEST(DataSummaryView, TheSampleWorkspaceShowsItsCountsAndDemoControlsButNoClearing) {
  ViewStore store(smallWorkspace(), "sqlite");
  const JsonValue v = store.run([](StoreSession& s) {
    enterDemo(s);
    return dataSummaryView(s);
  });
  EXPECT_EQ(text(v, "isSample"), "true");
  EXPECT_NE(text(v, "figures.listings"), "2");
  EXPECT_EQ(text(v, "showDemoControls"), "true");
  EXPECT_EQ(text(v, "canClearReal"), "false");
  EXPECT_TRUE(at(v, "clearText").isNull());
}

// With no workspace given the real inventory is empty: nothing to clear, and the activity line
// uses the plural for zero events.
TEST(DataSummaryView, AnEmptyRealInventoryOffersNoClearing) {
  ViewStore store;
  const JsonValue v = store.run([](StoreSession& s) { return dataSummaryView(s); });
  EXPECT_EQ(text(v, "canClearReal"), "false");
  EXPECT_EQ(text(v, "activityLine").substr(0, 19), "0 activity events i");
}

// Backups become available once the store is given a BackupFolder, here placed under a temporary
// directory.
TEST(DataSummaryView, BackupsAreAvailableWithABackupsFolder) {
  const testing::TempDir dir;
  ViewStore store({}, "sqlite", std::make_shared<BackupFolder>(dir.path() / "backups"));
  EXPECT_EQ(text(store.run([](StoreSession& s) { return dataSummaryView(s); }), "backupsAvailable"),
            "true");
}

// The record lists the repository id, the visible workspace, the schema version, the settings and
// a count for each collection. Its history count is 1, from smallWorkspace's entry, while the data
// view reports no revisions.
TEST(StoreFacts, HoldTheSupportBundlesStoreRecord) {
  ViewStore store(smallWorkspace(), "sqlite");
  const JsonValue v = store.run([](StoreSession& s) { return storeFacts(s); });
  EXPECT_EQ(toJsonText(v),
            R"({"repo":"sqlite","workspace":"real","schemaVersion":3,"settings":{},)"
            R"("counts":{"listings":2,"changes":1,"imports":0,"history":1,"revisions":0,)"
            R"("templates":0,"snapshots":0}})");
}

struct SizeCase {
  std::string name;
  std::uint64_t bytes;
  std::string text;
};
using ::ozlyn::test_cases::PrintTo;

class BackupSizeTest : public ::testing::TestWithParam<SizeCase> {};

// Sizes below 1024 bytes are shown in bytes. From 1024 up they are divided by 1024 and shown with
// one decimal, with no larger unit, so 1048576 reads 1024.0 KB.
TEST_P(BackupSizeTest, IsBytesBelowOneKilobyteElseKilobytesWithOneDecimal) {
  EXPECT_EQ(backupSizeText(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BackupSizeTest,
                         ::testing::Values(SizeCase{"zero", 0, "0 B"},
                                           SizeCase{"halfKilobyte", 512, "512 B"},
                                           SizeCase{"justBelow", 1023, "1023 B"},
                                           SizeCase{"oneKilobyte", 1024, "1.0 KB"},
                                           SizeCase{"oneAndAHalf", 1536, "1.5 KB"},
                                           SizeCase{"megabyte", 1048576, "1024.0 KB"}),
                         test_cases::caseName);

// A name carrying a time becomes that instant, with its colons and dot restored. A name without
// one keeps the zero instant, shown as the epoch, and the list keeps the raw size beside its text.
TEST(BackupsJson, ListsNameInstantAndSize) {
  const std::vector<BackupEntry> backups{
      {"ozlyn-backup-2026-03-15T14-30-00-000Z.json",
       backupTimeFromName("ozlyn-backup-2026-03-15T14-30-00-000Z.json"), 1536},
      {"ozlyn-backup-notes.json", {}, 12}};
  const JsonValue v = backupsJson(backups);
  EXPECT_EQ(text(v, "0.createdAt"), "2026-03-15T14:30:00.000Z");
  EXPECT_EQ(text(v, "0.sizeText"), "1.5 KB");
  EXPECT_EQ(text(v, "1.createdAt"), "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(text(v, "1.size"), "12");
  EXPECT_EQ(length(v, ""), 2u);
}

}  // namespace
}  // namespace ozlyn
