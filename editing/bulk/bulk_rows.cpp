// The selected listings of a bulk edit, with their effective price and quantity.
#include <string_view>
#include <unordered_set>

#include "editing/bulk/bulk.h"
#include "editing/editing.h"

namespace ozlyn {

std::vector<BulkRow> bulkRowsOf(const ImmutableList<Listing>& listings,
                                std::span<const Change> changes,
                                std::span<const std::string> selectedIds) {
  const std::unordered_set<std::string_view> selected(selectedIds.begin(), selectedIds.end());
  const ChangesByListing byListing(changes);
  std::vector<BulkRow> rows;
  rows.reserve(std::min(selected.size(), listings.size()));
  for (const Listing& listing : listings) {
    if (!selected.contains(listing.id.view())) continue;
    const EffectiveListing effective = applyChanges(listing, byListing.changesOf(listing.id));
    rows.push_back(BulkRow{std::string(listing.id.view()), std::string(listing.itemId.view()),
                           getFieldValue(effective.listing(), "price"),
                           getFieldValue(effective.listing(), "quantity")});
  }
  return rows;
}

}  // namespace ozlyn
