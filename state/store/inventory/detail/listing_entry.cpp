// Builds a listing's entry: its effective listing and issues exactly as the store's
// validationOf computes them, plus the values the inventory rows show.
#include "state/store/inventory/detail/listing_entry.h"

#include <algorithm>

#include "editing/editing.h"
#include "money/money.h"
#include "state/store/inventory/detail/search_text.h"
#include "validation/validation.h"

namespace ozlyn::inventory_detail {
namespace {

ListingValues valuesOf(const Listing& listing) {
  return {listing.title,     listing.itemId,
          listing.sku,       listing.price,
          listing.quantity,  listing.currency,
          listing.condition, listing.categoryName.value_or(Text()),
          listing.status,    listing.localStatus,
          listing.createdAt};
}

bool startsWithIgnoringAsciiCase(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  return std::equal(lowerPrefix.begin(), lowerPrefix.end(), text.begin(), [](char a, char b) {
    return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
  });
}

bool stagesField(std::span<const Change* const> changes, std::string_view field) {
  return std::any_of(changes.begin(), changes.end(),
                     [&](const Change* change) { return change->field == field; });
}

std::vector<std::string> distinctFields(std::span<const Change* const> changes) {
  std::vector<std::string> fields;
  for (const Change* change : changes) {
    if (std::find(fields.begin(), fields.end(), change->field) == fields.end()) {
      fields.push_back(change->field);
    }
  }
  return fields;
}

// The first address that starts with "http:" or "https:" in any letter case.
std::optional<Text> firstWebImage(const ImmutableList<Text>& photos) {
  for (const Text& photo : photos) {
    if (startsWithIgnoringAsciiCase(photo.view(), "http:") ||
        startsWithIgnoringAsciiCase(photo.view(), "https:")) {
      return photo;
    }
  }
  return std::nullopt;
}

}  // namespace

ListingEntry makeListingEntry(const Listing& listing, std::span<const Change* const> changes) {
  const EffectiveListing effective = applyChanges(listing, changes);
  const Listing& shown = effective.listing();
  ListingEntry entry;
  entry.id = listing.id;
  entry.imported = valuesOf(listing);
  entry.effective = valuesOf(shown);
  entry.webImage = firstWebImage(listing.images);
  entry.searchText = searchTextOf(listing);
  if (const auto price = parsePrice(shown.price.view())) entry.effectivePrice = price->toDouble();
  entry.specSummary = specSummary(shown);
  entry.photoCount = shown.images.size();
  entry.isDirty = effective.isDirty();
  entry.changeCount = changes.size();
  entry.changedFields = distinctFields(changes);
  entry.priceChanged =
      entry.effective.price != entry.imported.price && stagesField(changes, "price");
  entry.quantityChanged =
      entry.effective.quantity != entry.imported.quantity && stagesField(changes, "quantity");
  entry.issues =
      combinedIssues(listing.id.view(), validateListing(listing.id.view(), shown), changes);
  entry.hasError = hasBlockingIssue(entry.issues);
  entry.hasWarning =
      std::any_of(entry.issues.begin(), entry.issues.end(),
                  [](const ValidationIssue& issue) { return issue.severity == Severity::warning; });
  return entry;
}

}  // namespace ozlyn::inventory_detail
