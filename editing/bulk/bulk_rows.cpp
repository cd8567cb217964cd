// The selected listings of a bulk edit, with their effective price and quantity.
#include <algorithm>
#include <string_view>

#include "editing/bulk/bulk.h"
#include "editing/bulk/detail/flat_id_map.h"
#include "editing/editing.h"

namespace ozlyn {
namespace {

// The effective value of a top-level field without building the effective listing: a change
// writes such a field as it was given and only a change of that exact path writes it, so the
// value is the `after` of the change applied last (the greatest createdAt; of equal stamps, the
// later in the list), or the stored value when no change names the field.
FieldValue effectiveTopLevelValue(const Listing& listing, std::span<const Change* const> changes,
                                  std::string_view field) {
  const Change* last = nullptr;
  for (const Change* change : changes) {
    if (change->field == field && (!last || change->createdAt >= last->createdAt)) last = change;
  }
  return last ? last->after : getFieldValue(listing, field);
}

}  // namespace

std::vector<BulkRow> bulkRowsOf(const ImmutableList<Listing>& listings,
                                const ImmutableList<Change>& changes,
                                std::span<const std::string> selectedIds) {
  detail::FlatIdMap<bool> selected(selectedIds.size());
  for (const std::string& id : selectedIds) selected.findOrInsert(id, true);
  const ChangesByListing byListing(changes);
  std::vector<BulkRow> rows;
  rows.reserve(std::min(selectedIds.size(), listings.size()));
  for (const Listing& listing : listings) {
    if (!selected.find(listing.id.view())) continue;
    const std::span<const Change* const> own = byListing.changesOf(listing.id);
    rows.push_back(BulkRow{std::string(listing.id.view()), std::string(listing.itemId.view()),
                           effectiveTopLevelValue(listing, own, "price"),
                           effectiveTopLevelValue(listing, own, "quantity")});
  }
  return rows;
}

}  // namespace ozlyn
