// The Imports screen's view model through a real store: the derived counts, badges and texts of
// each card (a table of records), the cuts of warnings and columns, and the header.
#include <gtest/gtest.h>

#include "store/views/imports_view.h"
#include "tests/store/views/views_test_support.h"
#include "tests/support/named_case.h"

namespace ozlyn {
namespace {

using views_test::at;
using views_test::length;
using views_test::text;
using views_test::ViewStore;

// badges holds each badge as "text:tone", joined by "|", matching what badgeTexts builds.
// alreadyHere and skipped are the card's texts for those counts.
struct RecordCase {
  std::string name;
  ImportRecord record;
  std::string detailText;
  std::string badges;  // texts joined by "|"
  std::string alreadyHere;
  std::string skipped;
};
using ::ozlyn::test_cases::PrintTo;

// Fills a record with a fixed id, file name, CSV format and the "real" workspace, so only the
// counts and status vary between cases. A nullopt existing leaves existingCount unset.
ImportRecord record(std::string status, std::int64_t total, std::int64_t imported,
                    std::optional<std::int64_t> existing, std::int64_t skipped = 0,
                    std::int64_t duplicates = 0, std::int64_t malformed = 0) {
  ImportRecord r;
  r.id = "imp_1";
  r.fileName = "export.csv";
  r.format = "csv";
  r.status = std::move(status);
  r.workspace = "real";
  r.createdAt = "2026-01-01T00:00:00.000Z";
  r.diagnostics.totalRows = total;
  r.diagnostics.skippedRows = skipped;
  r.diagnostics.duplicateRows = duplicates;
  r.diagnostics.malformedRows = malformed;
  r.importedCount = imported;
  r.existingCount = existing;
  return r;
}

// A completed record in the "demo" workspace, with no existing count. The workspace is what adds
// the DEMO badge.
ImportRecord demoRecord() {
  ImportRecord r = record("completed", 12, 12, std::nullopt);
  r.workspace = "demo";
  return r;
}

std::string badgeTexts(const JsonValue& card) {
  std::string joined;
  for (const JsonValue& badge : at(card, "badges").asArray()) {
    if (!joined.empty()) joined += "|";
    joined += badge.find("text")->asString() + ":" + badge.find("tone")->asString();
  }
  return joined;
}

class ImportRecordTest : public ::testing::TestWithParam<RecordCase> {};

// Places the case's record alone in a workspace, so its card is always records.0.
TEST_P(ImportRecordTest, DerivesItsCountsBadgesAndLine) {
  const RecordCase& c = GetParam();
  Workspace workspace;
  workspace.imports = ImmutableList<ImportRecord>({c.record});
  ViewStore store(workspace);
  const JsonValue card = at(store.run([](StoreSession& s) { return importsView(s); }), "records.0");
  EXPECT_EQ(text(card, "detailText"), c.detailText);
  EXPECT_EQ(badgeTexts(card), c.badges);
  EXPECT_EQ(text(card, "alreadyHere"), c.alreadyHere);
  EXPECT_EQ(text(card, "skipped"), c.skipped);
}

// Flagged is skipped plus duplicate plus malformed rows: 3+1+2 gives "6 flagged". A failed record
// with no flags and no existing count is shown as already imported, with alreadyHere equal to its
// 5 total rows. A failed record with flags gets both a danger flag badge and a Failed badge.
INSTANTIATE_TEST_SUITE_P(
    Records, ImportRecordTest,
    ::testing::Values(
        RecordCase{"clean", record("completed", 3, 3, 0),
                   "3 rows \u00B7 3 imported \u00B7 auto-mapped", "Clean:success", "0", "0"},
        RecordCase{"everyItemAlreadyPresent", record("completed", 4, 0, 4),
                   "4 rows \u00B7 4 already in inventory \u00B7 auto-mapped",
                   "Already imported:neutral", "4", "0"},
        RecordCase{"failedWithoutFlagsCountsAsAlreadyImported",
                   record("failed", 5, 0, std::nullopt),
                   "5 rows \u00B7 5 already in inventory \u00B7 auto-mapped",
                   "Already imported:neutral", "5", "0"},
        RecordCase{"flaggedRowsAreAWarning", record("completed", 10, 4, 0, 3, 1, 2),
                   "10 rows \u00B7 4 imported \u00B7 auto-mapped", "6 flagged:warning", "0", "4"},
        RecordCase{"failedWithFlags", record("failed", 2, 0, std::nullopt, 0, 0, 2),
                   "2 rows \u00B7 0 imported \u00B7 auto-mapped", "2 flagged:danger|Failed:danger",
                   "0", "0"},
        RecordCase{"sampleRecord", demoRecord(), "12 rows \u00B7 12 imported \u00B7 auto-mapped",
                   "Clean:success|DEMO:neutral", "0", "0"}),
    test_cases::caseName);

// Nine warnings show six plus "…3 more", and twenty columns show fourteen plus "+6". columnCount
// still reports all 20. Clearing autoMapped changes the detail text's ending to "manually mapped".
TEST(ImportsView, WarningsAndColumnsAreCutForTheCard) {
  ImportRecord r = record("completed", 1, 1, 0);
  for (int i = 1; i <= 9; ++i) r.diagnostics.warnings.push_back("warning " + std::to_string(i));
  for (int i = 1; i <= 20; ++i) {
    ColumnDescriptor column;
    column.header = "Column " + std::to_string(i);
    r.columns.push_back(column);
  }
  r.autoMapped = false;
  Workspace workspace;
  workspace.imports = ImmutableList<ImportRecord>({r});
  ViewStore store(workspace);
  const JsonValue card = at(store.run([](StoreSession& s) { return importsView(s); }), "records.0");
  EXPECT_EQ(length(card, "warnings"), 6u);
  EXPECT_EQ(text(card, "moreWarningsText"), "\u20263 more");
  EXPECT_EQ(length(card, "columns"), 14u);
  EXPECT_EQ(text(card, "columns.13"), "Column 14");
  EXPECT_EQ(text(card, "moreColumnsText"), "+6");
  EXPECT_EQ(text(card, "columnCount"), "20");
  EXPECT_TRUE(text(card, "detailText").ends_with(" \u00B7 manually mapped"));
  EXPECT_EQ(text(card, "formatBadge"), "CSV");
  EXPECT_EQ(text(card, "footerText"), "Your inventory, saved on this computer");
}

// recent takes the first four records of the list, imp_1 through imp_4. Each record's count text
// comes from its importedCount, so the fourth reads "4 listings".
TEST(ImportsView, TheHeaderCountsRecordsAndRecentImportsAreTheNewestFour) {
  std::vector<ImportRecord> records;
  for (int i = 1; i <= 5; ++i) {
    ImportRecord r = record("completed", 1, i, 0);
    r.id = "imp_" + std::to_string(i);
    records.push_back(r);
  }
  Workspace workspace;
  workspace.imports = ImmutableList<ImportRecord>(std::move(records));
  ViewStore store(workspace);
  const JsonValue v = store.run([](StoreSession& s) { return importsView(s); });
  EXPECT_EQ(text(v, "subtitle"), "5 imports \u00B7 your inventory");
  ASSERT_EQ(length(v, "recent"), 4u);
  EXPECT_EQ(text(v, "recent.0.id"), "imp_1");
  EXPECT_EQ(text(v, "recent.3.countText"), "4 listings");
}

// enterDemo switches the session to the sample workspace. Its one import record makes the view
// sample-flavoured, with a footer saying it is not saved.
TEST(ImportsView, TheSampleWorkspaceListsItsOwnRecord) {
  ViewStore store;
  const JsonValue v = store.run([](StoreSession& s) {
    enterDemo(s);
    return importsView(s);
  });
  EXPECT_EQ(text(v, "isSample"), "true");
  EXPECT_EQ(text(v, "subtitle"), "1 import \u00B7 sample data");
  EXPECT_EQ(text(v, "records.0.footerText"), "Sample data, not saved");
}

TEST(ImportsView, AnEmptyWorkspaceHasNoRecords) {
  ViewStore store;
  const JsonValue v = store.run([](StoreSession& s) { return importsView(s); });
  EXPECT_EQ(text(v, "count"), "0");
  EXPECT_EQ(length(v, "records"), 0u);
  EXPECT_EQ(length(v, "recent"), 0u);
}

}  // namespace
}  // namespace ozlyn
