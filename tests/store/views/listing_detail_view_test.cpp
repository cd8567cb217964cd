// The listing drawer's view model through a real store: the field marks and texts, the tab
// counts, the link rule, and an id that names no listing.
#include <gtest/gtest.h>

#include "store/change_actions.h"
#include "store/views/listing_detail_view.h"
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

// The entry of `fields` for one path.
const JsonValue& field(const JsonValue& view, std::string_view path) {
  // Finds the entry by its path string. On a miss it records a failure and returns a static null
  // value, so the test can go on checking.
  for (const JsonValue& entry : at(view, "fields").asArray()) {
    if (entry.find("path")->asString() == path) return entry;
  }
  ADD_FAILURE() << "no field " << path;
  static const JsonValue missing;
  return missing;
}

class ListingDetailViewTest : public ::testing::Test {
 protected:
  // ls_1 carries two raw marketplace columns and ls_2 none; the raw-columns test relies on this.
  ListingDetailViewTest() : store_(workspaceOf({phone(), listing("ls_2", "2", "Case")})) {}

  static Listing phone() {
    Listing l = listing("ls_1", "123456789012", "Phone", "10.00", 2);
    l.marketplace.raw = StringMap({{"Listing site", "US"}, {"Format", "FIXED_PRICE"}});
    return l;
  }

  JsonValue view(std::string_view id) {
    return store_.run([&](StoreSession& s) { return listingDetailView(s, id); });
  }
  // Returns setManualField's result, so each test asserts the value was accepted before reading
  // the view.
  bool stage(std::string_view id, std::string_view path, JsonValue value) {
    return store_.run([&](StoreSession& s) { return setManualField(s, id, path, value); });
  }

  ViewStore store_;
};

// An unknown id gives a null view rather than an error.
TEST_F(ListingDetailViewTest, AnIdThatNamesNoListingGivesNull) {
  EXPECT_TRUE(view("ls_gone").isNull());
}

TEST_F(ListingDetailViewTest, AnUneditedListingHasNoMarksAndNoPendingChanges) {
  const JsonValue v = view("ls_1");
  EXPECT_EQ(text(v, "dirty"), "false");
  EXPECT_EQ(text(v, "footerText"), "No pending changes");
  EXPECT_TRUE(at(v, "pendingBadge").isNull());
  EXPECT_EQ(text(v, "priceText"), "$10.00");
  EXPECT_EQ(text(field(v, "price"), "changed"), "false");
  EXPECT_EQ(length(v, "changes"), 0u);
}

// importedText and currentText are both money-formatted. The `imported` and `effective` objects
// keep the plain strings "10.00" and "19.50".
TEST_F(ListingDetailViewTest, AStagedPriceShowsTheImportedAndCurrentValuesAsMoney) {
  ASSERT_TRUE(stage("ls_1", "price", JsonValue("19.50")));
  const JsonValue v = view("ls_1");
  const JsonValue& price = field(v, "price");
  EXPECT_EQ(text(price, "changed"), "true");
  EXPECT_EQ(text(price, "inError"), "false");
  EXPECT_EQ(text(price, "importedText"), "$10.00");
  EXPECT_EQ(text(price, "currentText"), "$19.50");
  EXPECT_EQ(text(v, "priceText"), "$19.50");
  EXPECT_EQ(text(at(v, "imported"), "price"), "10.00");
  EXPECT_EQ(text(at(v, "effective"), "price"), "19.50");
  EXPECT_EQ(text(v, "pendingBadge"), "1 pending change");
  EXPECT_EQ(text(v, "footerText"), "1 pending change");
  EXPECT_EQ(text(v, "revertAllTooltip"), "Revert all changes (1 change)");
  EXPECT_EQ(length(v, "changes"), 1u);
}

TEST_F(ListingDetailViewTest, AnEmptyImportedValueReadsNotSet) {
  // ls_1 was built with no SKU, so its imported side reads "Not set".
  ASSERT_TRUE(stage("ls_1", "sku", JsonValue("SKU-1")));
  const JsonValue v = view("ls_1");
  const JsonValue& sku = field(v, "sku");
  EXPECT_EQ(text(sku, "importedText"), "Not set");
  EXPECT_EQ(text(sku, "currentText"), "SKU-1");
}

TEST_F(ListingDetailViewTest, AnErrorIssueOnAFieldMarksItInErrorAndCountsAsAnError) {
  // An 81-character title is refused by setManualField; a bulk-style change keeps it.
  const std::string longTitle(81, 'x');
  store_.run([&](StoreSession& s) {
    // Writes the change straight into the active workspace with its validation status set to error
    // by hand, skipping setManualField's check.
    Workspace next = activeWorkspace(s.state);
    Change c = change("chg_t", "ls_1", "title", JsonValue("Phone"), JsonValue(longTitle),
                      "2026-01-01T00:00:00.000Z");
    c.validation.status = VerdictStatus::error;
    next.changes = ImmutableList<Change>({c});
    updateActiveWorkspace(s.state, std::move(next));
  });
  const JsonValue v = view("ls_1");
  EXPECT_EQ(text(field(v, "title"), "inError"), "true");
  EXPECT_EQ(text(v, "issueBadge"), "1 error");
  EXPECT_EQ(text(v, "issueTone"), "danger");
}

// Each change counts on the tab of its field path: images on photos, itemSpecs.Brand on
// itemSpecifics, quantity on essentials. The staged image also becomes the thumbnail and sets
// photoCount.
TEST_F(ListingDetailViewTest, PendingChangesAreCountedOnTheTabOfTheirFieldPath) {
  ASSERT_TRUE(stage("ls_1", "images", JsonValue(JsonValue::Array{"https://img/1.jpg"})));
  JsonValue v = view("ls_1");
  EXPECT_EQ(text(v, "tabCounts.photos"), "1");
  EXPECT_EQ(text(v, "tabCounts.essentials"), "0");
  EXPECT_EQ(text(v, "thumbnail"), "https://img/1.jpg");
  EXPECT_EQ(text(v, "photoCount"), "1");

  ASSERT_TRUE(stage("ls_1", "itemSpecs.Brand", JsonValue("Acme")));
  ASSERT_TRUE(stage("ls_1", "quantity", JsonValue(3)));
  v = view("ls_1");
  EXPECT_EQ(text(v, "tabCounts.itemSpecifics"), "1");
  EXPECT_EQ(text(v, "tabCounts.essentials"), "1");
  EXPECT_EQ(text(v, "itemSpecifics.0.name"), "Brand");
  EXPECT_EQ(text(v, "itemSpecifics.0.changed"), "true");
}

// Both staged images start with a web scheme, in different letter case, and the thumbnail is the
// first of them.
TEST_F(ListingDetailViewTest, TheThumbnailIsTheFirstWebImageAmongTheEffectivePhotos) {
  ASSERT_TRUE(
      stage("ls_1", "images", JsonValue(JsonValue::Array{"https://a/1.jpg", "HTTP://b/2.jpg"})));
  EXPECT_EQ(text(view("ls_1"), "thumbnail"), "https://a/1.jpg");
}

// ls_2 has no device record, so the section stays hidden until device.model is staged.
TEST_F(ListingDetailViewTest, TheDeviceSectionNeedsADeviceRecordOrAModel) {
  EXPECT_EQ(text(view("ls_2"), "showDeviceSection"), "false");
  ASSERT_TRUE(stage("ls_2", "device.model", JsonValue("Pixel 8")));
  const JsonValue v = view("ls_2");
  EXPECT_EQ(text(v, "showDeviceSection"), "true");
  // The imported listing has no device record: its imported value is empty.
  EXPECT_EQ(text(field(v, "device.model"), "importedText"), "Not set");
  EXPECT_EQ(text(field(v, "device.model"), "currentText"), "Pixel 8");
}

// Raw columns follow the order the StringMap was built in: Listing site, then Format.
TEST_F(ListingDetailViewTest, RawColumnsAreTheStoredMarketplaceValuesInOrder) {
  const JsonValue v = view("ls_1");
  ASSERT_EQ(length(v, "rawColumns"), 2u);
  EXPECT_EQ(text(v, "rawColumns.0.name"), "Listing site");
  EXPECT_EQ(text(v, "rawColumns.1.name"), "Format");
  EXPECT_EQ(text(v, "rawColumns.1.value"), "FIXED_PRICE");
  EXPECT_EQ(length(view("ls_2"), "rawColumns"), 0u);
}

// ---- The "View on eBay" link --------------------------------------------------------------

struct LinkCase {
  std::string name;
  std::string itemId;
  std::optional<std::string> storedUrl;
  std::optional<std::string> expected;
};
using ::ozlyn::test_cases::PrintTo;

class ListingLinkTest : public ::testing::TestWithParam<LinkCase> {};

// An accepted stored link wins over the item number. In these cases a nine- or twelve-digit item
// number gives an ebay.com link, while five or sixteen digits, or letters, give none. Stored links
// with a javascript or file scheme, a space, or no host are ignored. The item number then decides:
// 123456789012 still gets its link, 12345 gets nothing.
TEST_P(ListingLinkTest, FollowsTheStoredLinkThenTheItemNumber) {
  const LinkCase& c = GetParam();
  Listing l = listing("ls_1", c.itemId, "Phone");
  // The listing's URL is set only when the case has one, so nullopt cases test the item number
  // alone.
  if (c.storedUrl) l.marketplace.listingUrl = Text(*c.storedUrl);
  EXPECT_EQ(listingLink(l), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Links, ListingLinkTest,
    ::testing::Values(
        LinkCase{"twelveDigits", "123456789012", std::nullopt,
                 "https://www.ebay.com/itm/123456789012"},
        LinkCase{"nineDigits", "123456789", std::nullopt, "https://www.ebay.com/itm/123456789"},
        LinkCase{"fiveDigits", "12345", std::nullopt, std::nullopt},
        LinkCase{"sixteenDigits", "1234567890123456", std::nullopt, std::nullopt},
        LinkCase{"lettersInItemId", "12345678901a", std::nullopt, std::nullopt},
        LinkCase{"storedLinkWins", "12345", "https://www.ebay.co.uk/itm/12345",
                 "https://www.ebay.co.uk/itm/12345"},
        LinkCase{"storedLinkAnyCase", "1", "HTTPS://example.com/x", "HTTPS://example.com/x"},
        LinkCase{"storedScriptLinkIgnored", "123456789012", "javascript:alert(1)",
                 "https://www.ebay.com/itm/123456789012"},
        LinkCase{"storedFileLinkIgnored", "12345", "file:///etc/passwd", std::nullopt},
        LinkCase{"storedLinkWithSpaceIgnored", "12345", "https://a b", std::nullopt},
        LinkCase{"storedLinkWithoutHostIgnored", "12345", "https:///path", std::nullopt}),
    test_cases::caseName);

}  // namespace
}  // namespace ozlyn
