// Builds a listing's entry: its effective listing and issues exactly as the store's
// validationOf computes them, plus the values the inventory rows show.
#include "store/inventory/detail/listing_entry.h"

#include <algorithm>

#include "editing/editing.h"
#include "money/money.h"
#include "state/web_address.h"
#include "store/inventory/detail/search_text.h"
#include "validation/validation.h"

namespace ozlyn::inventory_detail {
namespace {

// Copies the plain fields the rows read. A missing categoryName becomes an empty Text, so the
// category facet and filter see an empty value rather than an absent one. makeListingEntry calls
// it once on the imported listing and once on the effective one.
ListingValues valuesOf(const Listing& listing) {
  return {listing.title,     listing.itemId,
          listing.sku,       listing.price,
          listing.quantity,  listing.currency,
          listing.condition, listing.categoryName.value_or(Text()),
          listing.status,    listing.localStatus,
          listing.createdAt};
}

// True when any of the listing's own changes names exactly this field string.
bool stagesField(std::span<const Change* const> changes, std::string_view field) {
  return std::any_of(changes.begin(), changes.end(),
                     [&](const Change* change) { return change->field == field; });
}

}  // namespace

ListingEntry makeListingEntry(const Listing& listing, std::span<const Change* const> changes) {
  const EffectiveListing effective = applyChanges(listing, changes);
  const Listing& shown = effective.listing();
  ListingEntry entry;
  entry.id = listing.id;
  entry.imported = valuesOf(listing);
  entry.effective = valuesOf(shown);
  // The image is taken from the imported photos, while photoCount below counts the effective
  // listing's images, so the two can disagree once photos are staged.
  if (const Text* image = firstWebImage(listing.images)) entry.webImage = *image;
  SearchText search = searchTextOf(listing);
  entry.searchText = std::move(search.text);
  entry.ownFieldsLength = search.ownFieldsLength;
  // A price that does not parse leaves effectivePrice empty rather than zero.
  if (const auto price = parsePrice(shown.price.view())) entry.effectivePrice = price->toDouble();
  entry.specSummary = specSummary(shown);
  entry.photoCount = shown.images.size();
  entry.isDirty = effective.isDirty();
  entry.changeCount = changes.size();
  entry.changedFields = distinctChangedFields(changes);
  // Both tests must hold. A staged price change that sets the imported price again gives false. So
  // does an effective price that differs while no change names price.
  entry.priceChanged =
      entry.effective.price != entry.imported.price && stagesField(changes, "price");
  entry.quantityChanged =
      entry.effective.quantity != entry.imported.quantity && stagesField(changes, "quantity");
  // Issues come from validating the effective listing, passed together with the listing's own
  // changes to combinedIssues; hasError and hasWarning below are read from that combined list.
  entry.issues =
      combinedIssues(listing.id.view(), validateListing(listing.id.view(), shown), changes);
  entry.hasError = hasBlockingIssue(entry.issues);
  entry.hasWarning =
      std::any_of(entry.issues.begin(), entry.issues.end(),
                  [](const ValidationIssue& issue) { return issue.severity == Severity::warning; });
  return entry;
}

}  // namespace ozlyn::inventory_detail
