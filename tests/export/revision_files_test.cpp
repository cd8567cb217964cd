// The two revision file formats: whole files against golden files, byte for byte; which
// entries each writes and what it counts; the generator registry; file names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "export/export.h"
#include "tests/export/export_test_support.h"
#include "tests/support/named_case.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_cases::PrintTo;

using test_support::entryWith;
using test_support::kGeneratedAt;

std::string goldenFile(const std::string& name) {
  std::ifstream file(std::string(OZLYN_TEST_DATA_DIR) + "/golden/" + name, std::ios::binary);
  EXPECT_TRUE(file) << "missing golden file " << name;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

RevisionFileEntry entry(std::string listingId, std::string itemId, std::string sku,
                        std::string title, std::initializer_list<JsonValue::Member> staged) {
  RevisionFileEntry made = entryWith(std::move(itemId), staged);
  made.listingId = std::move(listingId);
  made.sku = std::move(sku);
  made.title = std::move(title);
  made.currency = "USD";
  return made;
}

// Seven listings: quoting and formula guards, defaults for empty site and currency, price and
// quantity alone and together, a title-only change, a blocked entry, changes the CSV cannot
// carry (a list, an absent value, a record, a boolean) and an item id used twice.
std::vector<RevisionFileEntry> goldenEntries() {
  std::vector<RevisionFileEntry> entries;
  RevisionFileEntry first = entry("ls_1", "110000000001", "SKU-1", "Apple iPhone 13, 128GB",
                                  {{"price", "24.99"}, {"quantity", 3}});
  first.categoryName = "Cell Phones & Smartphones";
  entries.push_back(first);

  RevisionFileEntry second =
      entry("ls_2", "110000000002", "=HYPERLINK(\"x\")", "Pixel 7 \"Mint\"", {{"quantity", 0}});
  second.currency = "";
  second.listingSite = "";
  entries.push_back(second);

  RevisionFileEntry third =
      entry("ls_3", "110000000003", "-neg", "Galaxy S21 Ultra 5G — Phantom Black",
            {{"title", "Galaxy S21 Ultra"}, {"price", "199.5"}});
  third.listingSite = "UK";
  third.currency = "GBP";
  entries.push_back(third);

  entries.push_back(entry("ls_4", "110000000004", "SKU-4", "iPad Air\t4th Gen",
                          {{"title", "iPad Air (4th generation) 64GB Sky Blue"}}));

  entries.push_back(entry("ls_5", "110000000005", "SKU-5", "Blocked",
                          {{"price", "12.00"}, {"title", std::string(81, 'x')}}));

  RevisionFileEntry sixth =
      entry("ls_6", "110000000006", "SKU-6", "Nintendo Switch OLED",
            {{"images", JsonValue::Array{"https://example.com/a.jpg", "https://example.com/b.jpg"}},
             {"device", JsonValue::Object{}},
             {"device.unlocked", false}});
  sixth.changedKeys.insert(sixth.changedKeys.begin() + 1, "handlingTime");  // staged as absent
  entries.push_back(sixth);

  entries.push_back(entry("ls_7", "110000000001", "SKU-7", "Moto G Power", {{"price", "30.00"}}));
  return entries;
}

TEST(SellerHubCsvTest, MatchesTheGoldenFileByteForByte) {
  const RevisionArtifact artifact = generateSellerHubCsv(goldenEntries(), kGeneratedAt);
  EXPECT_EQ(artifact.content, goldenFile("seller_hub_revision.csv"));
  EXPECT_EQ(artifact.fileName, "ozlyn-revision-2026-03-15.csv");
  EXPECT_EQ(artifact.format, "ebay-file-exchange");
  EXPECT_EQ(artifact.changeCount, 5);
  EXPECT_EQ(artifact.listingCount, 3);  // two rows share one item id
  EXPECT_TRUE(artifact.hasBlockingErrors);
}

TEST(DiagnosticJsonTest, MatchesTheGoldenFileByteForByte) {
  const RevisionArtifact artifact = generateDiagnosticJson(goldenEntries(), kGeneratedAt);
  EXPECT_EQ(artifact.content, goldenFile("diagnostic_revision.json"));
  EXPECT_EQ(artifact.fileName, "ozlyn-revision-2026-03-15.json");
  EXPECT_EQ(artifact.format, "ozlyn-json");
  EXPECT_EQ(artifact.changeCount, 11);
  EXPECT_EQ(artifact.listingCount, 6);
  EXPECT_TRUE(artifact.hasBlockingErrors);
}

TEST(RevisionFilesTest, WithoutEntriesBothFilesAreStillWritten) {
  const RevisionArtifact csv = generateSellerHubCsv({}, kGeneratedAt);
  EXPECT_EQ(csv.content,
            "#INFO,Version=1.0.0,Template= eBay-active-revise-price-quantity-download_US,,,,,,,,,"
            "\r\nAction,Category name,Item number,Title,Listing site,Currency,Start price,"
            "Buy It Now price,Available quantity,Relationship,Relationship details,"
            "Custom label (SKU)");
  EXPECT_EQ(csv.changeCount, 0);
  EXPECT_EQ(csv.listingCount, 0);
  EXPECT_FALSE(csv.hasBlockingErrors);

  const RevisionArtifact json = generateDiagnosticJson({}, kGeneratedAt);
  EXPECT_EQ(json.content,
            "{\n  \"schema\": \"ozlyn-revision\",\n  \"version\": 1,\n"
            "  \"generatedAt\": \"2026-03-15T14:30:00.000Z\",\n"
            "  \"counts\": {\n    \"listings\": 0,\n    \"changes\": 0\n  },\n"
            "  \"entries\": []\n}");
}

TEST(RevisionFilesTest, AnEntryWithoutChangedFieldsIsLeftOutOfTheJson) {
  RevisionFileEntry none = entryWith("110000000009", {});
  const RevisionArtifact json = generateDiagnosticJson(std::vector{none}, kGeneratedAt);
  EXPECT_EQ(json.listingCount, 0);
  EXPECT_FALSE(json.hasBlockingErrors);
  EXPECT_NE(json.content.find("\"entries\": []"), std::string::npos);
}

// Which entries get past the blocking check, in both formats.
struct BlockingCase {
  const char* name;
  RevisionFileEntry entry;
  bool blocked;
};

RevisionFileEntry withListingIssue(RevisionFileEntry entry, Severity severity) {
  ValidationIssue issue;
  issue.field = "title";
  issue.code = severity == Severity::error ? "title-required" : "title-short";
  issue.severity = severity;
  entry.issues.push_back(issue);
  return entry;
}

class BlockingTest : public ::testing::TestWithParam<BlockingCase> {};

TEST_P(BlockingTest, LeavesBlockedEntriesOutOfBothFiles) {
  const BlockingCase& c = GetParam();
  const std::vector entries{c.entry};
  for (std::string_view format : {kSellerHubFormat, kDiagnosticJsonFormat}) {
    SCOPED_TRACE(std::string(format));
    const RevisionArtifact artifact = buildRevisionFile(entries, format, kGeneratedAt);
    EXPECT_EQ(artifact.hasBlockingErrors, c.blocked);
    EXPECT_EQ(artifact.listingCount, c.blocked ? 0 : 1);
    const std::string_view written = c.entry.itemId.empty() ? "\r\nRevise" : c.entry.itemId.view();
    EXPECT_EQ(artifact.content.find(written) != std::string::npos, !c.blocked);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockingTest,
    ::testing::Values(
        BlockingCase{"ValidPriceAndQuantity",
                     entryWith("1101", {{"price", "24.99"}, {"quantity", 3}}), false},
        BlockingCase{"PriceAsNumber", entryWith("1102", {{"price", 12.5}}), false},
        BlockingCase{"QuantityZero", entryWith("1103", {{"quantity", 0}}), false},
        BlockingCase{"ListingWarningOnly",
                     withListingIssue(entryWith("1104", {{"price", "5.00"}}), Severity::warning),
                     false},
        BlockingCase{"ListingError",
                     withListingIssue(entryWith("1105", {{"price", "5.00"}}), Severity::error),
                     true},
        BlockingCase{"EmptyItemId", entryWith("", {{"price", "5.00"}}), true},
        BlockingCase{"PriceZero", entryWith("1106", {{"price", "0.00"}}), true},
        BlockingCase{"PriceUnreadable", entryWith("1107", {{"price", "abc"}}), true},
        BlockingCase{"QuantityNotWhole", entryWith("1108", {{"quantity", 2.5}}), true},
        BlockingCase{"QuantityNegative", entryWith("1109", {{"price", "5.00"}, {"quantity", -1}}),
                     true},
        BlockingCase{"TitleOf81Characters",
                     entryWith("1110", {{"price", "5.00"}, {"title", std::string(81, 'a')}}), true},
        BlockingCase{"ConditionStagedAsName",
                     entryWith("1111", {{"price", "5.00"}, {"condition", "Good"}}), true},
        BlockingCase{"ConditionStagedAsId",
                     entryWith("1112", {{"price", "5.00"}, {"condition", 3000}}), false},
        BlockingCase{"PriceAboveWhatEbayTakes",
                     entryWith("1113", {{"price", "99999999999999999999999999.999"}}), true},
        BlockingCase{"QuantityAboveWhatEbayTakes", entryWith("1114", {{"quantity", 1e21}}), true},
        BlockingCase{"QuantityAtWhatEbayTakes", entryWith("1115", {{"quantity", 2147483647}}),
                     false}),
    test_cases::caseName);

TEST(RevisionFilesTest, EachLeftOutEntryIsNamedWithItsReasons) {
  RevisionFileEntry condition = entryWith("1301", {{"price", "5.00"}, {"condition", "Good"}});
  RevisionFileEntry written = entryWith("1302", {{"price", "6.00"}});
  RevisionFileEntry twice =
      withListingIssue(entryWith("1303", {{"price", "0"}, {"quantity", 2.5}}), Severity::error);
  twice.title = "Pixel 7";
  const std::vector entries{condition, written, twice};
  for (std::string_view format : {kSellerHubFormat, kDiagnosticJsonFormat}) {
    SCOPED_TRACE(std::string(format));
    const RevisionArtifact artifact = buildRevisionFile(entries, format, kGeneratedAt);
    ASSERT_EQ(artifact.omitted.size(), 2u);
    EXPECT_EQ(artifact.omitted[0].listingId, "ls_1301");
    EXPECT_EQ(artifact.omitted[0].itemId, "1301");
    EXPECT_EQ(artifact.omitted[0].title, "Apple iPhone 13 128GB");
    std::vector<std::string> codes;
    for (const ValidationIssue& reason : artifact.omitted[0].reasons) codes.push_back(reason.code);
    EXPECT_EQ(codes, std::vector<std::string>{"invalid-condition-id"});
    EXPECT_EQ(artifact.omitted[1].title, "Pixel 7");
    codes.clear();
    for (const ValidationIssue& reason : artifact.omitted[1].reasons) codes.push_back(reason.code);
    // The listing's own error first, then the entry rules in changed-key order.
    EXPECT_EQ(codes,
              (std::vector<std::string>{"title-required", "zero-price", "invalid-quantity"}));
    EXPECT_EQ(artifact.listingCount, 1);
  }
}

struct QuantityTextCase {
  const char* name;
  JsonValue staged;
  const char* written;
};

class QuantityTextTest : public ::testing::TestWithParam<QuantityTextCase> {};

// eBay reads "Available quantity" as an integer: digits only, whatever form the value was
// staged in.
TEST_P(QuantityTextTest, IsWrittenAsAWholeNumberInDigits) {
  const RevisionArtifact csv = generateSellerHubCsv(
      std::vector{entryWith("1401", {{"quantity", GetParam().staged}})}, kGeneratedAt);
  ASSERT_FALSE(csv.hasBlockingErrors);
  const std::string row = csv.content.substr(csv.content.rfind("\r\n") + 2);
  EXPECT_EQ(row, "Revise,,1401,Apple iPhone 13 128GB,US,USD,,," + std::string(GetParam().written) +
                     ",,,SKU");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuantityTextTest,
    ::testing::Values(QuantityTextCase{"Number", JsonValue(7), "7"},
                      QuantityTextCase{"WholeNumberWithFraction", JsonValue("7.0"), "7"},
                      QuantityTextCase{"ExponentText", JsonValue("1e3"), "1000"},
                      QuantityTextCase{"TextWithSpaces", JsonValue(" 12 "), "12"},
                      QuantityTextCase{"LargeNumber", JsonValue(1e9), "1000000000"},
                      QuantityTextCase{"LargestEbayTakes", JsonValue(2147483647), "2147483647"},
                      QuantityTextCase{"Zero", JsonValue(0), "0"}),
    test_cases::caseName);

TEST(SellerHubCsvTest, AnEntryWithoutPriceOrQuantityIsNotWrittenAndDoesNotBlock) {
  const RevisionArtifact csv = generateSellerHubCsv(
      std::vector{entryWith("1201", {{"title", "New title"}, {"sku", "NEW"}})}, kGeneratedAt);
  EXPECT_EQ(csv.content.find("\r\nRevise"), std::string::npos);
  EXPECT_EQ(csv.changeCount, 0);
  EXPECT_EQ(csv.listingCount, 0);
  EXPECT_FALSE(csv.hasBlockingErrors);
}

TEST(RevisionGeneratorsTest, TheRegistryOffersTheCsvFirstAndFallsBackToIt) {
  const auto generators = revisionGenerators();
  ASSERT_EQ(generators.size(), 2u);
  EXPECT_EQ(generators[0].id, "ebay-file-exchange");
  EXPECT_EQ(generators[0].label, "eBay Seller Hub price & quantity CSV");
  EXPECT_EQ(generators[0].fileExtension, "csv");
  EXPECT_EQ(generators[1].id, "ozlyn-json");
  EXPECT_EQ(generators[1].label, "Ozlyn JSON (diagnostic)");
  EXPECT_EQ(generators[1].fileExtension, "json");
  EXPECT_EQ(findGenerator("ozlyn-json").id, "ozlyn-json");
  EXPECT_EQ(findGenerator("xlsx").id, "ebay-file-exchange");
  EXPECT_EQ(findGenerator("").id, "ebay-file-exchange");

  const std::vector entries{entryWith("1301", {{"price", "5.00"}})};
  EXPECT_EQ(buildRevisionFile(entries, "no-such-format", kGeneratedAt),
            generateSellerHubCsv(entries, kGeneratedAt));
  EXPECT_EQ(buildRevisionFile(entries, "ozlyn-json", kGeneratedAt),
            generateDiagnosticJson(entries, kGeneratedAt));
}

struct FileNameCase {
  const char* name;
  std::chrono::system_clock::time_point time;
  std::string csvName;
};

class RevisionFileNameTest : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(RevisionFileNameTest, CarriesTheUtcDate) {
  const FileNameCase& c = GetParam();
  EXPECT_EQ(revisionFileName("csv", c.time), c.csvName);
}

using namespace std::chrono;
INSTANTIATE_TEST_SUITE_P(
    Cases, RevisionFileNameTest,
    ::testing::Values(
        FileNameCase{"Midday", sys_days{2026y / March / 15} + 12h, "ozlyn-revision-2026-03-15.csv"},
        FileNameCase{"LastMillisecondOfTheDay", sys_days{2026y / March / 15} + 24h - 1ms,
                     "ozlyn-revision-2026-03-15.csv"},
        // 23:30 on 31 December five hours behind UTC is already 1 January in UTC.
        FileNameCase{"NewYearsEveBehindUtc", sys_days{2026y / December / 31} + 23h + 30min + 5h,
                     "ozlyn-revision-2027-01-01.csv"},
        FileNameCase{"LeapDay", sys_days{2028y / February / 29}, "ozlyn-revision-2028-02-29.csv"}),
    test_cases::caseName);

TEST(RevisionFileNameTimeZoneTest, TheLocalTimeZoneDoesNotChangeTheDate) {
  const char* before = std::getenv("TZ");
  const std::string saved = before ? before : "";
  setenv("TZ", "America/New_York", 1);
  tzset();
  const auto evening = sys_days{2026y / December / 31} + 23h + 30min + 5h;
  const std::string name = generateSellerHubCsv({}, evening).fileName;
  if (before) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
  EXPECT_EQ(name, "ozlyn-revision-2027-01-01.csv");
}

}  // namespace
}  // namespace ozlyn
