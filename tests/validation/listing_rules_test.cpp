// The listing rules on whole listings and the combined issues shown for a listing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "validation/validation.h"

namespace ozlyn {
namespace {

Listing listingWith(std::string title, std::string price, double quantity, std::string service) {
  Listing listing;
  listing.id = "ls_1";
  listing.title = std::move(title);
  listing.price = std::move(price);
  listing.quantity = quantity;
  listing.shipping.service = std::move(service);
  return listing;
}

std::vector<std::string> fieldCodes(const std::vector<ValidationIssue>& issues) {
  std::vector<std::string> codes;
  for (const ValidationIssue& issue : issues) codes.push_back(issue.field + ":" + issue.code);
  return codes;
}

struct ListingCase {
  std::string name;
  Listing listing;
  std::vector<std::string> issues;
};

TEST(ValidateListing, ChecksTitlePriceQuantityThenShippingService) {
  const std::vector<ListingCase> cases = {
      {"clean import", listingWith("iPhone 13", "499.00", 2, "Other"), {}},
      {"no issues with zero stock", listingWith("iPhone 13", "499.00", 0, "USPS"), {}},
      {"everything wrong, in rule order",
       listingWith("", "0.00", -1, ""),
       {"title:title-required", "price:price-zero", "quantity:quantity-invalid",
        "shippingService:shipping-service"}},
      {"short title and unreadable price",
       listingWith("ab", "n/a", 1, "Other"),
       {"title:title-short", "price:price-invalid"}},
      {"fractional quantity",
       listingWith("iPhone 13", "1.00", 1.5, "Other"),
       {"quantity:quantity-invalid"}},
      {"a blank service is still a service", listingWith("iPhone 13", "1.00", 1, " "), {}},
      {"price and quantity above what eBay takes",
       listingWith("iPhone 13", "100000000.00", 1e21, "Other"),
       {"price:price-too-high", "quantity:quantity-too-high"}},
      {"price and quantity at what eBay takes",
       listingWith("iPhone 13", "99999999.99", 2147483647, "Other"),
       {}},
      {"81 spaces",
       listingWith(std::string(81, ' '), "1.00", 1, "Other"),
       {"title:title-required", "title:title-long"}},
  };
  for (const ListingCase& c : cases) {
    EXPECT_EQ(fieldCodes(validateListing(c.listing.id, c.listing)), c.issues) << c.name;
  }
}

TEST(ValidateListing, ShippingServiceIssueIsAWarning) {
  const std::vector<ValidationIssue> issues =
      validateListing("ls_1", listingWith("iPhone 13", "5.00", 1, ""));
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0], (ValidationIssue{"shippingService",
                                        "shipping-service",
                                        "No shipping service set",
                                        Severity::warning,
                                        {}}));
  EXPECT_FALSE(hasBlockingIssue(issues));
}

Change changeWith(std::string listingId, std::string field, std::optional<JsonValue> after) {
  Change change;
  change.listingId = std::move(listingId);
  change.field = std::move(field);
  change.after = std::move(after);
  change.validation = validateChange(change);
  return change;
}

TEST(CombinedIssues, ListsListingIssuesThenChangeIssuesWithoutRepeats) {
  // The title change raised "title-long" and the effective title is also too long: shown once.
  const std::string longTitle(81, 'x');
  const Listing effective = listingWith(longTitle, "0", 1, "Other");
  const std::vector<Change> changes = {
      changeWith("ls_1", "title", JsonValue(longTitle)),
      changeWith("ls_2", "sku", JsonValue("")),  // another listing's change is not shown
      changeWith("ls_1", "price", JsonValue("0")),
      changeWith("ls_1", "sku", JsonValue(" ")),
      changeWith("ls_1", "sku", std::nullopt),
      changeWith("ls_1", "images", JsonValue(JsonValue::Array{JsonValue("ftp://a")})),
  };
  const std::vector<ValidationIssue> combined =
      combinedIssues("ls_1", validateListing("ls_1", effective), changes);
  EXPECT_EQ(fieldCodes(combined),
            (std::vector<std::string>{"title:title-long", "price:price-zero", "sku:sku-empty",
                                      "images:images-invalid-url"}));
}

TEST(CombinedIssues, KeepsTheFirstOfARepeatedPair) {
  ValidationIssue fromChange{"price", "price-zero", "from the change", Severity::error, {}};
  Change change;
  change.listingId = "ls_1";
  change.validation.issues = {fromChange};
  const std::vector<ValidationIssue> listingIssues = {
      {"price", "price-zero", "Price must be greater than zero", Severity::error, {}}};
  const std::vector<ValidationIssue> combined =
      combinedIssues("ls_1", listingIssues, std::vector<Change>{change});
  ASSERT_EQ(combined.size(), 1u);
  EXPECT_EQ(combined[0].message, "Price must be greater than zero");
  // Same code on a different field is a different issue.
  fromChange.field = "shippingCost";
  change.validation.issues = {fromChange};
  EXPECT_EQ(combinedIssues("ls_1", listingIssues, std::vector<Change>{change}).size(), 2u);
}

}  // namespace
}  // namespace ozlyn
