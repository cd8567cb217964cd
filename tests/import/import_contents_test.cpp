// What an import leaves behind (descriptors, summary, record, history entry) and the sample
// data behind the demo workspace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/import.h"
#include "state/json_codec.h"
#include "tests/support/named_case.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_cases::PrintTo;

using Columns = std::vector<std::string>;

ImportDiagnostics counts(std::int64_t total, std::int64_t skipped, std::int64_t duplicates,
                         std::int64_t malformed) {
  ImportDiagnostics diagnostics;
  diagnostics.totalRows = total;
  diagnostics.skippedRows = skipped;
  diagnostics.duplicateRows = duplicates;
  diagnostics.malformedRows = malformed;
  return diagnostics;
}

TEST(DiagnosticsSummary, ListsOnlyNonZeroCounts) {
  EXPECT_EQ(diagnosticsSummary(counts(120, 3, 0, 1)),
            "120 rows scanned \u00B7 3 skipped \u00B7 1 malformed");
  EXPECT_EQ(diagnosticsSummary(counts(0, 0, 0, 0)), "0 rows scanned");
  EXPECT_EQ(diagnosticsSummary(counts(5, 1, 2, 3)),
            "5 rows scanned \u00B7 1 skipped \u00B7 2 duplicates \u00B7 3 malformed");
}

struct KindCase {
  const char* name;
  std::string column;
  std::string firstValue;
  std::string expected;
};

class ColumnKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(ColumnKindTest, FollowsNameThenValue) {
  const ParsedTable table =
      ParsedTable::fromRows({GetParam().column}, {{""}, {GetParam().firstValue}});
  EXPECT_EQ(describeColumns(table).at(0).kind, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnKindTest,
    testing::Values(KindCase{"priceNameWithPriceValue", "StartPrice", "$12.50", "currency"},
                    KindCase{"costNameWithoutSample", "Shipping cost", "", "text"},
                    KindCase{"priceNameWithTextValue", "Price", "n/a", "text"},
                    KindCase{"urlName", "PictureURL", "x", "url"},
                    KindCase{"urlNameBeatsPriceName", "Price URL", "abc", "url"},
                    KindCase{"timeName", "End time", "x", "date"},
                    KindCase{"quantityName", "Qty", "many", "number"},
                    KindCase{"trueIsBool", "Flag", "true", "bool"},
                    KindCase{"zeroIsBool", "Flag", "0", "bool"},
                    KindCase{"plainDigitsAreNumber", "ItemID", "123456", "number"},
                    KindCase{"plainDecimalIsNumber", "Weight", "1.5", "number"},
                    KindCase{"decimalCommaIsText", "Weight", "1,5", "text"},
                    KindCase{"negativeIsText", "Weight", "-1", "text"},
                    KindCase{"wordsAreText", "Title", "Phone", "text"}),
    ::ozlyn::test_cases::caseName);

TEST(DescribeColumns, SamplesTheFirstEightRows) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < 10; ++i) rows.push_back({i == 2 ? "  " : " v" + std::to_string(i)});
  const auto descriptors = describeColumns(ParsedTable::fromRows({"Notes"}, rows));
  ASSERT_EQ(descriptors.size(), 1u);
  EXPECT_EQ(descriptors[0].key, "Notes");
  EXPECT_EQ(descriptors[0].header, "Notes");
  EXPECT_EQ(descriptors[0].sample, (Columns{"v0", "v1", "v3", "v4", "v5", "v6", "v7"}));
  EXPECT_FALSE(descriptors[0].detected);
}

ImportOutcome outcome(const ParsedTable& table, std::vector<std::string> newIds,
                      std::int64_t built) {
  ImportOutcome o;
  o.importId = "imp_1";
  o.fileName = "export.csv";
  o.table = &table;
  o.diagnostics = counts(10, 2, 0, 1);
  o.newListingIds = std::move(newIds);
  o.builtCount = built;
  o.workspace = "real";
  o.createdAt = "2026-03-15T14:30:00.000Z";
  return o;
}

TEST(ImportRecordContents, NewListings) {
  const ParsedTable table = readDelimitedText("ItemID,Title\n1,a\n2,b\n", DelimitedKind::csv);
  const ImportOutcome o = outcome(table, {"ls_a"}, 2);
  const ImportRecord record = makeImportRecord(o);
  EXPECT_EQ(record.format, "csv");
  EXPECT_EQ(record.importedCount, 1);
  EXPECT_EQ(record.existingCount, 1);
  EXPECT_EQ(record.fileSize, 2);
  EXPECT_EQ(record.status, "completed");
  EXPECT_EQ(record.columns.size(), 2u);
  EXPECT_EQ(record.table, table);
  const HistoryEntry entry = makeImportHistoryEntry(o);
  EXPECT_EQ(entry.title, "Imported 1 listing from export.csv");
  EXPECT_EQ(entry.description, "10 rows scanned \u00B7 2 skipped \u00B7 1 malformed");
  EXPECT_EQ(entry.refIds, (Columns{"ls_a"}));
  EXPECT_EQ(toJsonText(entry.meta), R"({"rows":10,"imported":1,"existing":1,"workspace":"real"})");
}

TEST(ImportRecordContents, NothingNewOrNothingBuilt) {
  const ParsedTable table = readDelimitedText("ItemID,Title\n1,a\n", DelimitedKind::tsv);
  const ImportOutcome present = outcome(table, {}, 3);
  EXPECT_EQ(makeImportRecord(present).status, "completed");
  EXPECT_EQ(makeImportRecord(present).format, "tsv");
  EXPECT_EQ(makeImportHistoryEntry(present).title,
            "3 listings from export.csv were already in inventory");
  const ImportOutcome none = outcome(table, {}, 0);
  EXPECT_EQ(makeImportRecord(none).status, "failed");
  EXPECT_EQ(makeImportHistoryEntry(none).title,
            "0 listings from export.csv were already in inventory");
}

TEST(SampleTable, HasTheFixedShape) {
  const ParsedTable table = sampleTable();
  EXPECT_EQ(table.file.name, "sample-listing-export.csv");
  EXPECT_EQ(table.columnCount(), 23u);
  ASSERT_EQ(table.rowCount(), 16u);
  EXPECT_EQ(table.value(0, "CustomLabel"), "PH-IPHONE13PRO-256GB");
  EXPECT_EQ(table.value(13, "CustomLabel"), "PH-IPHONESE(3RDGENERATION)-64GB");
  EXPECT_EQ(table.value(3, "ItemSpecifics:Battery Health"), "88%");
  EXPECT_EQ(table.value(4, "ItemSpecifics:Battery Health"), "");
  EXPECT_EQ(table.value(15, "ItemSpecifics:Battery Health"), "88%");
  EXPECT_EQ(table.value(9, "ItemSpecifics:Lock Status"), "GSM");
}

TEST(DemoSeed, SixteenActiveListingsWithTheirRecords) {
  const DemoSeed seed = buildDemoSeed();
  ASSERT_EQ(seed.listings.size(), 16u);
  ASSERT_EQ(seed.snapshots.size(), 16u);
  for (std::size_t i = 0; i < seed.listings.size(); ++i) {
    const Listing& l = seed.listings[i];
    EXPECT_EQ(l.workspaceId, "demo");
    EXPECT_EQ(l.status, "active");
    EXPECT_TRUE(l.shipping.freeShipping);
    EXPECT_EQ(l.shipping.handlingTime, 2);
    EXPECT_EQ(l.importJobId, "demo-seed");
    EXPECT_EQ(seed.snapshots[i].listingId, l.id);
    ASSERT_TRUE(l.device.has_value());
  }
  EXPECT_EQ(seed.listings[0].brand, "Apple");
  EXPECT_EQ(seed.listings[0].storage, "256GB");
  EXPECT_EQ(seed.listings[0].device->find("batteryHealth")->asString(), "88%");
  EXPECT_EQ(seed.listings[0].price, "399.99");
  ASSERT_TRUE(seed.importRecord.has_value());
  EXPECT_EQ(seed.importRecord->fileSize, 16);
  EXPECT_EQ(seed.importRecord->existingCount, std::nullopt);
  EXPECT_EQ(seed.importRecord->workspace, "demo");
  EXPECT_EQ(seed.importRecord->importedCount, 16);
  ASSERT_TRUE(seed.historyEntry.has_value());
  EXPECT_EQ(seed.historyEntry->title, "Opened 16 sample listings");
  EXPECT_EQ(toJsonText(seed.historyEntry->meta), R"({"rows":16,"imported":16,"workspace":"demo"})");
}

}  // namespace
}  // namespace ozlyn
