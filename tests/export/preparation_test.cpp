// Preparing a revision from a workspace: which listings are recorded and which are written,
// the values written (the latest by creation time), and the revision record's fields.
#include <gtest/gtest.h>

#include <algorithm>

#include "export/export.h"
#include "tests/export/export_test_support.h"

namespace ozlyn {
namespace {

using test_support::changeOf;
using test_support::kGeneratedAt;
using test_support::listingWith;

constexpr std::string_view kCsvHead =
    "#INFO,Version=1.0.0,Template= eBay-active-revise-price-quantity-download_US,,,,,,,,,\r\n"
    "Action,Category name,Item number,Title,Listing site,Currency,Start price,Buy It Now price,"
    "Available quantity,Relationship,Relationship details,Custom label (SKU)";

PreparedRevision prepare(std::vector<Listing> listings, std::vector<Change> changes,
                         std::vector<std::string> excluded = {},
                         std::string_view format = kSellerHubFormat) {
  Workspace workspace;
  workspace.listings = ImmutableList<Listing>(std::move(listings));
  workspace.changes = ImmutableList<Change>(std::move(changes));
  const StagedListings staged(workspace);
  return prepareRevision(staged, excluded, format, kGeneratedAt);
}

TEST(PrepareRevisionTest, RecordsEveryStagedListingAndWritesThoseNotExcluded) {
  const PreparedRevision prepared =
      prepare({listingWith("ls_1", "111", "Phone"), listingWith("ls_2", "222", "Tablet"),
               listingWith("ls_3", "333", "Watch"), listingWith("ls_4", "444", "Unchanged")},
              {changeOf("ls_2", "quantity", 5), changeOf("ls_1", "price", "24.99"),
               changeOf("ls_3", "price", "12.00"), changeOf("ls_2", "price", "99.00"),
               changeOf("ls_9", "price", "1.00")},
              {"ls_3"});
  const Revision& revision = prepared.revision;
  ASSERT_EQ(revision.entries.size(), 3u);  // ls_4 has no changes, ls_9 is gone
  EXPECT_EQ(revision.entries[0].listingId, "ls_2");
  EXPECT_EQ(revision.entries[1].listingId, "ls_1");
  EXPECT_EQ(revision.entries[2].listingId, "ls_3");
  EXPECT_FALSE(revision.entries[0].excluded);
  EXPECT_TRUE(revision.entries[2].excluded);
  ASSERT_EQ(revision.entries[0].changes.size(), 2u);
  EXPECT_EQ(revision.entries[0].changes[0].field, "quantity");
  EXPECT_EQ(revision.entries[0].changes[1].field, "price");
  EXPECT_EQ(revision.entries[0].itemId, "222");
  EXPECT_EQ(revision.entries[0].sku, "SKU-ls_2");
  EXPECT_EQ(revision.entries[0].title, "Tablet");

  EXPECT_EQ(prepared.artifact.content, std::string(kCsvHead) +
                                           "\r\nRevise,,222,Tablet,US,USD,99.00,,5,,,SKU-ls_2"
                                           "\r\nRevise,,111,Phone,US,USD,24.99,,,,,SKU-ls_1");
  EXPECT_EQ(revision.fileContent, prepared.artifact.content);
  EXPECT_EQ(revision.fileName, "ozlyn-revision-2026-03-15.csv");
  EXPECT_EQ(revision.format, "ebay-file-exchange");
  EXPECT_EQ(revision.changeCount, 3);
  EXPECT_EQ(revision.listingCount, 2);
  EXPECT_EQ(revision.excludedListingIds, std::vector<std::string>{"ls_3"});
  EXPECT_TRUE(revision.overallIssues.empty());
  EXPECT_TRUE(revision.id.starts_with("rev_"));
  EXPECT_EQ(revision.createdAt, "2026-03-15T14:30:00.000Z");
}

// Whatever makes the generator leave a listing out, the readiness check named that listing
// first: a seller told "ready" never finds a listing missing from the file.
TEST(PrepareRevisionTest, EveryListingLeftOutWasNamedByTheReadinessCheck) {
  Listing noStoredItemId = listingWith("ls_6", "", "Watch");
  Workspace workspace;
  workspace.listings = ImmutableList<Listing>(
      {listingWith("ls_1", "111", "Phone"), listingWith("ls_2", "222", "Tablet"),
       listingWith("ls_3", "333", "Camera"), listingWith("ls_4", "444", "Laptop"),
       listingWith("ls_5", "555", "Speaker"), noStoredItemId});
  workspace.changes = ImmutableList<Change>(
      {changeOf("ls_1", "price", "24.99"), changeOf("ls_1", "condition", "Used"),
       changeOf("ls_2", "quantity", 1e21), changeOf("ls_3", "price", "12.00"),
       changeOf("ls_4", "price", "100000000"), changeOf("ls_4", "title", std::string(81, 'x')),
       changeOf("ls_5", "quantity", "4"), changeOf("ls_6", "itemId", "666"),
       changeOf("ls_6", "price", "9.00")});
  const StagedListings staged(workspace);
  const PreparedRevision prepared = prepareRevision(staged, {}, kSellerHubFormat, kGeneratedAt);
  const RevisionReadiness readiness = checkRevisionReadiness(staged, {});

  std::vector<std::string> omitted;
  for (const OmittedListing& listing : prepared.artifact.omitted) {
    omitted.push_back(listing.listingId.str());
  }
  EXPECT_EQ(omitted, (std::vector<std::string>{"ls_1", "ls_2", "ls_4", "ls_6"}));
  for (const std::string& listingId : omitted) {
    const bool named = std::any_of(
        readiness.findings.begin(), readiness.findings.end(),
        [&](const ReadinessFinding& finding) { return finding.listingId == listingId; });
    EXPECT_TRUE(named) << listingId;
  }
}

TEST(PrepareRevisionTest, ABlockedListingIsRecordedAsExcludedAndTheRevisionSaysSomeWereOmitted) {
  const PreparedRevision prepared =
      prepare({listingWith("ls_1", "111", "Phone"), listingWith("ls_2", "222", "Tablet")},
              {changeOf("ls_1", "price", "24.99"), changeOf("ls_2", "price", "0")});
  const Revision& revision = prepared.revision;
  ASSERT_EQ(revision.entries.size(), 2u);
  EXPECT_FALSE(revision.entries[0].excluded);
  EXPECT_TRUE(revision.entries[1].excluded);
  ASSERT_EQ(revision.entries[1].issues.size(), 1u);
  EXPECT_EQ(revision.entries[1].issues[0].code, "price-zero");
  EXPECT_TRUE(prepared.artifact.hasBlockingErrors);
  EXPECT_EQ(revision.listingCount, 1);
  ASSERT_EQ(revision.overallIssues.size(), 1u);
  const ValidationIssue& overall = revision.overallIssues[0];
  EXPECT_EQ(overall.field, "");
  EXPECT_EQ(overall.code, "blocking");
  EXPECT_EQ(overall.message, "Some listings were omitted; fix validation errors first.");
  EXPECT_EQ(overall.severity, Severity::error);
}

TEST(PrepareRevisionTest, WritesTheLatestValueByCreationTimeNotByListOrder) {
  const PreparedRevision prepared =
      prepare({listingWith("ls_1", "111", "Phone")},
              {changeOf("ls_1", "price", "30.00", "2026-03-15T11:00:00.000Z"),
               changeOf("ls_1", "price", "25.00", "2026-03-15T10:00:00.000Z")});
  EXPECT_EQ(prepared.artifact.content,
            std::string(kCsvHead) + "\r\nRevise,,111,Phone,US,USD,30.00,,,,,SKU-ls_1");
  EXPECT_EQ(prepared.artifact.changeCount, 1);
}

TEST(PrepareRevisionTest, EqualCreationTimesLetTheLaterChangeInTheListWin) {
  const PreparedRevision prepared =
      prepare({listingWith("ls_1", "111", "Phone")},
              {changeOf("ls_1", "quantity", 4), changeOf("ls_1", "quantity", 7)});
  EXPECT_EQ(prepared.artifact.content,
            std::string(kCsvHead) + "\r\nRevise,,111,Phone,US,USD,,,7,,,SKU-ls_1");
}

TEST(PrepareRevisionTest, TheDiagnosticFileListsFieldsInFirstChangeOrderAndLeavesOutAbsentValues) {
  const PreparedRevision prepared =
      prepare({listingWith("ls_1", "111", "Phone")},
              {changeOf("ls_1", "handlingTime", 3, "2026-03-15T10:00:00.000Z"),
               changeOf("ls_1", "price", "24.99", "2026-03-15T10:00:01.000Z"),
               changeOf("ls_1", "handlingTime", std::nullopt, "2026-03-15T10:00:02.000Z")},
              {}, kDiagnosticJsonFormat);
  EXPECT_EQ(prepared.revision.format, "ozlyn-json");
  EXPECT_EQ(prepared.revision.fileName, "ozlyn-revision-2026-03-15.json");
  EXPECT_NE(prepared.artifact.content.find("\"changes\": [\n"
                                           "        {\n"
                                           "          \"field\": \"handlingTime\"\n"
                                           "        },\n"
                                           "        {\n"
                                           "          \"field\": \"price\",\n"
                                           "          \"to\": \"24.99\"\n"
                                           "        }\n"
                                           "      ]"),
            std::string::npos)
      << prepared.artifact.content;
  EXPECT_EQ(prepared.artifact.changeCount, 2);
}

TEST(PrepareRevisionTest, TheRowCarriesTheImportedTitleSiteCategoryAndCurrency) {
  Listing listing = listingWith("ls_1", "111", "Imported title");
  listing.categoryName = "Cell Phones";
  listing.currency = "GBP";
  listing.rawSourceData = StringMap().with("Listing site", "UK");
  Listing withoutSite = listingWith("ls_2", "222", "Second");
  withoutSite.rawSourceData = StringMap().with("Listing site", "");
  const PreparedRevision prepared = prepare(
      {listing, withoutSite}, {changeOf("ls_1", "title", "Edited title"),
                               changeOf("ls_1", "price", "5.00"), changeOf("ls_2", "quantity", 1)});
  EXPECT_EQ(prepared.artifact.content,
            std::string(kCsvHead) +
                "\r\nRevise,Cell Phones,111,Imported title,UK,GBP,5.00,,,,,SKU-ls_1"
                "\r\nRevise,,222,Second,US,USD,,,1,,,SKU-ls_2");
}

TEST(PrepareRevisionTest, AnUnknownFormatFallsBackToTheSellerHubFile) {
  const PreparedRevision prepared = prepare({listingWith("ls_1", "111", "Phone")},
                                            {changeOf("ls_1", "price", "5.00")}, {}, "xml");
  EXPECT_EQ(prepared.revision.format, "ebay-file-exchange");
  EXPECT_TRUE(prepared.artifact.content.starts_with("#INFO"));
}

}  // namespace
}  // namespace ozlyn
