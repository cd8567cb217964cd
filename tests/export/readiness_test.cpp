// The readiness check over a workspace's staged listings: status, counts and findings in order.
#include <gtest/gtest.h>

#include "export/export.h"
#include "tests/export/export_test_support.h"
#include "tests/support/named_case.h"

namespace ozlyn {
namespace {

using ::ozlyn::test_cases::PrintTo;

using test_support::changeOf;
using test_support::listingWith;

struct ReadinessCase {
  const char* name;
  std::vector<Listing> listings;
  std::vector<Change> changes;
  std::vector<std::string> excluded;
  ReadinessStatus status;
  std::int64_t checked;
  std::int64_t exportableListings;
  std::int64_t exportableChanges;
  std::vector<ReadinessFinding> findings;
};

ReadinessFinding error(std::string code, std::string message,
                       std::optional<std::string> listingId = std::nullopt) {
  return {Severity::error, std::move(code), std::move(message), std::move(listingId)};
}
ReadinessFinding warning(std::string code, std::string message, std::string listingId) {
  return {Severity::warning, std::move(code), std::move(message), std::move(listingId)};
}

RevisionReadiness readinessOf(const ReadinessCase& c) {
  Workspace workspace;
  workspace.listings = ImmutableList<Listing>(c.listings);
  workspace.changes = ImmutableList<Change>(c.changes);
  const StagedListings staged(workspace);
  return checkRevisionReadiness(staged, c.excluded);
}

class RevisionReadinessTest : public ::testing::TestWithParam<ReadinessCase> {};

TEST_P(RevisionReadinessTest, ReportsStatusCountsAndFindings) {
  const ReadinessCase& c = GetParam();
  const RevisionReadiness readiness = readinessOf(c);
  EXPECT_EQ(readinessStatusName(readiness.status), readinessStatusName(c.status));
  EXPECT_EQ(readiness.checkedListings, c.checked);
  EXPECT_EQ(readiness.exportableListings, c.exportableListings);
  EXPECT_EQ(readiness.exportableChanges, c.exportableChanges);
  ASSERT_EQ(readiness.findings.size(), c.findings.size());
  for (std::size_t i = 0; i < c.findings.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(readiness.findings[i].severity, c.findings[i].severity);
    EXPECT_EQ(readiness.findings[i].code, c.findings[i].code);
    EXPECT_EQ(readiness.findings[i].message, c.findings[i].message);
    EXPECT_EQ(readiness.findings[i].listingId, c.findings[i].listingId);
  }
}

const Listing kPhone = listingWith("ls_1", "111", "Apple iPhone 13");
const Listing kPixel = listingWith("ls_2", "222", "Pixel 7");

Listing withItemId(Listing listing, std::string itemId) {
  listing.itemId = itemId;
  return listing;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RevisionReadinessTest,
    ::testing::Values(
        ReadinessCase{"OnePriceChangeIsReady",
                      {kPhone},
                      {changeOf("ls_1", "price", "24.99")},
                      {},
                      ReadinessStatus::ready,
                      1,
                      1,
                      1,
                      {}},
        ReadinessCase{"PriceChangedTwiceCountsTwoChanges",
                      {kPhone},
                      {changeOf("ls_1", "price", "24.99"), changeOf("ls_1", "price", "21.99")},
                      {},
                      ReadinessStatus::ready,
                      1,
                      1,
                      2,
                      {}},
        ReadinessCase{"AllExcludedIsBlocked",
                      {kPhone, kPixel},
                      {changeOf("ls_1", "price", "24.99"), changeOf("ls_2", "quantity", 2)},
                      {"ls_1", "ls_2"},
                      ReadinessStatus::blocked,
                      0,
                      0,
                      0,
                      {error("nothing-included", "No listings are included in this update")}},
        ReadinessCase{
            "OnlyTitleChangesAreBlocked",
            {kPhone, kPixel},
            {changeOf("ls_1", "title", "Apple iPhone 13 128GB"),
             changeOf("ls_2", "title", "Google Pixel 7")},
            {},
            ReadinessStatus::blocked,
            2,
            0,
            0,
            {warning("no-exportable-changes",
                     "Apple iPhone 13: no price or quantity change to send", "ls_1"),
             warning("no-exportable-changes", "Pixel 7: no price or quantity change to send",
                     "ls_2"),
             error("nothing-exportable", "No price or quantity changes are ready to send")}},
        ReadinessCase{"SameItemIdTwiceIsBlocked",
                      {kPhone, withItemId(kPixel, " 111 ")},
                      {changeOf("ls_1", "price", "24.99"), changeOf("ls_2", "price", "19.99")},
                      {},
                      ReadinessStatus::blocked,
                      2,
                      2,
                      2,
                      {error("duplicate-item-id", "Item ID 111 appears 2 times")}},
        ReadinessCase{"ExcludingOneOfTheDuplicatesUnblocks",
                      {kPhone, withItemId(kPixel, "111")},
                      {changeOf("ls_1", "price", "24.99"), changeOf("ls_2", "price", "19.99")},
                      {"ls_2"},
                      ReadinessStatus::ready,
                      1,
                      1,
                      1,
                      {}},
        ReadinessCase{"MissingItemIdIsBlocked",
                      {withItemId(kPhone, "  ")},
                      {changeOf("ls_1", "price", "24.99")},
                      {},
                      ReadinessStatus::blocked,
                      1,
                      1,
                      1,
                      {error("missing-item-id", "Apple iPhone 13: missing eBay item ID", "ls_1")}},
        ReadinessCase{
            "TitleTooLongIsBlockedAndNamedByTheImportedTitle",
            {kPhone},
            {changeOf("ls_1", "price", "24.99"), changeOf("ls_1", "title", std::string(81, 'x'))},
            {},
            ReadinessStatus::blocked,
            1,
            1,
            1,
            {error("title-long", "Apple iPhone 13: eBay titles are limited to 80 characters",
                   "ls_1")}},
        ReadinessCase{
            "WarningsAloneGiveWarning",
            {kPhone},
            {changeOf("ls_1", "price", "24.99"), changeOf("ls_1", "title", "ab"),
             changeOf("ls_1", "shippingService", "")},
            {},
            ReadinessStatus::warning,
            1,
            1,
            1,
            {warning("title-short", "Apple iPhone 13: Title is very short", "ls_1"),
             warning("shipping-service", "Apple iPhone 13: No shipping service set", "ls_1")}},
        ReadinessCase{"FindingsOfOneListingKeepTheirOrder",
                      {withItemId(kPhone, ""), kPixel},
                      {changeOf("ls_1", "title", ""), changeOf("ls_2", "quantity", 4)},
                      {},
                      ReadinessStatus::blocked,
                      2,
                      1,
                      1,
                      {error("missing-item-id", "Apple iPhone 13: missing eBay item ID", "ls_1"),
                       error("title-required", "Apple iPhone 13: Title is required", "ls_1"),
                       warning("no-exportable-changes",
                               "Apple iPhone 13: no price or quantity change to send", "ls_1")}},
        ReadinessCase{"AnExcludedListingIsNotChecked",
                      {withItemId(kPhone, ""), kPixel},
                      {changeOf("ls_1", "price", "0"), changeOf("ls_2", "quantity", 4)},
                      {"ls_1"},
                      ReadinessStatus::ready,
                      1,
                      1,
                      1,
                      {}},
        ReadinessCase{"AStagedConditionNameLeavesTheListingOutAndSaysWhy",
                      {kPhone, kPixel},
                      {changeOf("ls_1", "price", "24.99"), changeOf("ls_1", "condition", "Good"),
                       changeOf("ls_2", "price", "19.99")},
                      {},
                      ReadinessStatus::warning,
                      2,
                      2,
                      2,
                      {warning("invalid-condition-id",
                               "Apple iPhone 13: left out of the update: ConditionID must be a "
                               "valid eBay condition ID (e.g., 1000, 1250, 1500, 1750, 2000, "
                               "2500, 3000, 2750, 3250, 4000, 5000)",
                               "ls_1")}},
        ReadinessCase{"AnItemIdOnlyAChangeGaveLeavesTheListingOut",
                      {withItemId(kPhone, "")},
                      {changeOf("ls_1", "itemId", "111"), changeOf("ls_1", "price", "24.99")},
                      {},
                      ReadinessStatus::warning,
                      1,
                      1,
                      1,
                      {warning("missing-item-id",
                               "Apple iPhone 13: left out of the update: Marketplace item ID is "
                               "required",
                               "ls_1")}},
        ReadinessCase{
            "AZeroPriceIsToldOnceThoughBothRuleSetsRefuseIt",
            {kPhone},
            {changeOf("ls_1", "price", "0")},
            {},
            ReadinessStatus::blocked,
            1,
            1,
            1,
            {error("price-zero", "Apple iPhone 13: Price must be greater than zero", "ls_1")}},
        ReadinessCase{"AQuantityAboveWhatEbayTakesBlocks",
                      {kPhone},
                      {changeOf("ls_1", "quantity", 1e21)},
                      {},
                      ReadinessStatus::blocked,
                      1,
                      1,
                      1,
                      {error("quantity-too-high",
                             "Apple iPhone 13: eBay does not accept a quantity above 2,147,483,647",
                             "ls_1")}},
        ReadinessCase{"ChangesOfAListingThatIsGoneAreIgnored",
                      {kPhone},
                      {changeOf("ls_9", "price", "24.99")},
                      {},
                      ReadinessStatus::blocked,
                      0,
                      0,
                      0,
                      {error("nothing-included", "No listings are included in this update")}}),
    test_cases::caseName);

TEST(DuplicateItemIdTest, AnItemIdOnThreeListingsIsReportedOnceWithItsCount) {
  ReadinessCase c{"",
                  {kPhone, withItemId(kPixel, "111"), listingWith("ls_3", "111", "Moto")},
                  {changeOf("ls_1", "price", "24.99"), changeOf("ls_2", "price", "19.99"),
                   changeOf("ls_3", "quantity", 1)},
                  {},
                  ReadinessStatus::blocked,
                  3,
                  3,
                  3,
                  {}};
  const RevisionReadiness readiness = readinessOf(c);
  ASSERT_EQ(readiness.findings.size(), 1u);
  EXPECT_EQ(readiness.findings[0].message, "Item ID 111 appears 3 times");
  EXPECT_FALSE(readiness.findings[0].listingId.has_value());
}

TEST(IsExportableFieldTest, OnlyPriceAndQuantity) {
  EXPECT_TRUE(isExportableField("price"));
  EXPECT_TRUE(isExportableField("quantity"));
  for (const char* other : {"title", "shippingCost", "Price", "price ", "itemSpecs.price"}) {
    EXPECT_FALSE(isExportableField(other)) << other;
  }
}

}  // namespace
}  // namespace ozlyn
