// Committing an import into a workspace: new and present listings, the record and history
// entry, the caps, and reading a chosen file.
#include <gtest/gtest.h>

#include "import/import.h"
#include "state/state_document.h"
#include "tests/support/named_case.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_cases::PrintTo;

ParsedTable exportTable(const std::vector<std::vector<std::string>>& rows) {
  return ParsedTable::fromRows({"ItemID", "Title", "StartPrice", "Quantity"}, rows);
}

ColumnMapping mappingOf(const ParsedTable& table) {
  return detectMapping(table).mapping;
}

CommittedImport commit(const Workspace& target, const ParsedTable& table,
                       std::string_view workspace = "real") {
  return commitImportInto(target, table, mappingOf(table), "export.csv", workspace);
}

TEST(ImportCommitTest, NewListingsAreAddedWithSnapshotsRecordAndHistoryEntry) {
  const ParsedTable table =
      exportTable({{"1001", "Phone", "10.00", "2"}, {"1002", "Case", "5", "1"}});
  const CommittedImport committed = commit(emptyWorkspace(), table);
  const Workspace& ws = committed.workspace;
  ASSERT_EQ(ws.listings.size(), 2u);
  EXPECT_EQ(ws.listings[0].itemId, "1001");
  EXPECT_EQ(ws.listings[1].workspaceId, "real");
  EXPECT_EQ(ws.listings[0].importJobId, committed.result.importId);
  ASSERT_EQ(ws.snapshots.size(), 2u);
  EXPECT_EQ(ws.snapshots[1].listingId, ws.listings[1].id);
  EXPECT_EQ(ws.snapshots[1].snapshotType, "original");

  ASSERT_EQ(ws.imports.size(), 1u);
  const ImportRecord& record = ws.imports[0];
  EXPECT_EQ(record.id, committed.result.importId);
  EXPECT_EQ(record.fileName, "export.csv");
  EXPECT_EQ(record.importedCount, 2);
  EXPECT_EQ(record.existingCount, 0);
  EXPECT_EQ(record.status, "completed");
  EXPECT_EQ(record.workspace, "real");
  EXPECT_EQ(record.fileSize, 2);

  ASSERT_EQ(ws.history.size(), 1u);
  EXPECT_EQ(ws.history[0].title, "Imported 2 listings from export.csv");
  EXPECT_EQ(ws.history[0].refIds,
            (std::vector<std::string>{ws.listings[0].id.str(), ws.listings[1].id.str()}));
  EXPECT_EQ(committed.result.imported, 2);
  EXPECT_EQ(committed.result.columns, 4);
}

TEST(ImportCommitTest, ImportingTheSameExportTwiceAddsNothingAndLeavesListingsAlone) {
  const ParsedTable first = exportTable({{"1001", "Phone", "10.00", "2"}});
  const CommittedImport once = commit(emptyWorkspace(), first);
  const ParsedTable again = exportTable({{"1001", "Renamed", "99.00", "9"}});
  const CommittedImport twice = commit(once.workspace, again);

  ASSERT_EQ(twice.workspace.listings.size(), 1u);
  EXPECT_EQ(twice.workspace.listings[0].title, "Phone");
  EXPECT_EQ(twice.workspace.listings[0].price, "10.00");
  EXPECT_EQ(twice.workspace.snapshots.size(), 1u);
  const ImportRecord& record = twice.workspace.imports[0];
  EXPECT_EQ(record.importedCount, 0);
  EXPECT_EQ(record.existingCount, 1);
  EXPECT_EQ(record.status, "completed");
  EXPECT_EQ(twice.workspace.history[0].title, "1 listing from export.csv was already in inventory");
  EXPECT_EQ(twice.result.imported, 0);
  EXPECT_EQ(twice.result.skipped, 1);
}

TEST(ImportCommitTest, ItemIdsDifferingInCaseAreDifferentListings) {
  const CommittedImport once = commit(emptyWorkspace(), exportTable({{"abc1", "A", "1", "1"}}));
  const CommittedImport twice = commit(once.workspace, exportTable({{"ABC1", "B", "1", "1"}}));
  EXPECT_EQ(twice.workspace.listings.size(), 2u);
}

TEST(ImportCommitTest, ContinuationRowsAndBadPricesAreCountedInTheSummary) {
  const ParsedTable table = exportTable({{"1", "A", "1", "1"},
                                         {"2", "B", "1", "1"},
                                         {"2", "", "", ""},
                                         {"3", "C", "1", "1"},
                                         {"4", "D", "abc", "1"},
                                         {"5", "E", "1", "1"},
                                         {"5", "", "", ""},
                                         {"6", "F", "1", "1"},
                                         {"7", "G", "1", "1"},
                                         {"8", "H", "1", "1"}});
  const CommittedImport committed = commit(emptyWorkspace(), table);
  EXPECT_EQ(committed.workspace.listings.size(), 7u);
  EXPECT_EQ(committed.result.skipped, 2);
  EXPECT_EQ(committed.workspace.history[0].description,
            "10 rows scanned \u00b7 2 skipped \u00b7 1 malformed");
}

TEST(ImportCommitTest, AFileWithoutPricesIsRecordedAsFailed) {
  const ParsedTable table = ParsedTable::fromRows({"ItemID", "Title"}, {{"1", "A"}, {"2", "B"}});
  const CommittedImport committed = commit(emptyWorkspace(), table);
  EXPECT_TRUE(committed.workspace.listings.empty());
  const ImportRecord& record = committed.workspace.imports[0];
  EXPECT_EQ(record.status, "failed");
  EXPECT_EQ(record.importedCount, 0);
  EXPECT_EQ(record.diagnostics.malformedRows, 2);
  EXPECT_EQ(committed.workspace.history[0].title,
            "0 listings from export.csv were already in inventory");
  EXPECT_EQ(committed.result.warnings.size(), 2u);
}

struct StoredTableCase {
  const char* name;
  std::vector<std::vector<std::string>> present;  // committed first
  ParsedTable table;
  bool kept;
};

class ImportRecordTableTest : public testing::TestWithParam<StoredTableCase> {};

// Only an import that added listings keeps its table; the others keep their description.
TEST_P(ImportRecordTableTest, KeepsTheTableOnlyWhenListingsWereAdded) {
  const StoredTableCase& c = GetParam();
  const Workspace before = c.present.empty()
                               ? emptyWorkspace()
                               : commit(emptyWorkspace(), exportTable(c.present)).workspace;
  const ImportRecord record = commit(before, c.table).workspace.imports[0];
  EXPECT_EQ(record.table == c.table, c.kept);
  if (!c.kept) {
    EXPECT_TRUE(record.table == ParsedTable());
  }
  EXPECT_EQ(record.columns.size(), c.table.columnCount());
  EXPECT_EQ(record.fileSize, static_cast<std::int64_t>(c.table.rowCount()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportRecordTableTest,
    testing::Values(
        StoredTableCase{"newListings", {}, exportTable({{"1", "A", "1", "1"}}), true},
        StoredTableCase{"someNewSomePresent",
                        {{"1", "A", "1", "1"}},
                        exportTable({{"1", "A", "1", "1"}, {"2", "B", "1", "1"}}),
                        true},
        StoredTableCase{
            "allPresent", {{"1", "A", "1", "1"}}, exportTable({{"1", "A", "1", "1"}}), false},
        StoredTableCase{"failedWithoutPrices",
                        {},
                        ParsedTable::fromRows({"ItemID", "Title"}, {{"1", "A"}, {"2", "B"}}),
                        false},
        StoredTableCase{"noRows", {}, exportTable({}), false}),
    ::ozlyn::test_cases::caseName);

TEST(ImportCommitTest, TheDemoWorkspaceIsStampedOnListingsAndRecord) {
  const CommittedImport committed =
      commit(emptyWorkspace(), exportTable({{"1", "A", "1", "1"}}), "demo");
  EXPECT_EQ(committed.workspace.listings[0].workspaceId, "demo");
  EXPECT_EQ(committed.workspace.imports[0].workspace, "demo");
}

TEST(ImportCommitTest, ImportRecordsKeepTheNewest50AndHistoryTheNewest200) {
  Workspace ws = emptyWorkspace();
  std::vector<ImportRecord> imports(50);
  std::vector<HistoryEntry> history(200);
  for (std::size_t i = 0; i < imports.size(); ++i) imports[i].id = "imp_old" + std::to_string(i);
  for (std::size_t i = 0; i < history.size(); ++i) history[i].id = "hist_old" + std::to_string(i);
  ws.imports = ImmutableList<ImportRecord>(std::move(imports));
  ws.history = ImmutableList<HistoryEntry>(std::move(history));

  const CommittedImport committed = commit(ws, exportTable({{"1", "A", "1", "1"}}));
  ASSERT_EQ(committed.workspace.imports.size(), 50u);
  EXPECT_EQ(committed.workspace.imports[0].id, committed.result.importId);
  EXPECT_EQ(committed.workspace.imports[49].id, "imp_old48");
  ASSERT_EQ(committed.workspace.history.size(), 200u);
  EXPECT_EQ(committed.workspace.history[1].id, "hist_old0");
  EXPECT_EQ(committed.workspace.history[199].id, "hist_old198");
}

TEST(ImportListingsTest, NamesTheTableAfterTheBaseNameAndProposesAMapping) {
  const ImportReading reading = importListings(ImportFile{
      "C:\\Users\\me\\Downloads\\export.csv", "ItemID,Title,StartPrice\n1,Phone,1.00\n"});
  EXPECT_EQ(reading.table.file.name, "export.csv");
  EXPECT_EQ(reading.table.rowCount(), 1u);
  EXPECT_TRUE(reading.proposal.autoMapped);
}

}  // namespace
}  // namespace ozlyn
