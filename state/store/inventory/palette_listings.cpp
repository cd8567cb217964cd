// The palette's search narrows with the inventory index first: its search texts hold every
// field the palette reads plus the item specifics, so only the listings it finds need the
// palette's own, narrower text.
#include "state/store/inventory/palette_listings.h"

#include <cstdint>
#include <string>
#include <vector>

#include "state/store/inventory/detail/inventory_indexes.h"
#include "state/store/inventory/detail/search_text.h"
#include "state/store/store_state.h"

namespace ozlyn {
namespace {

JsonValue rowOf(const Listing& listing) {
  return JsonValue::Object{{"id", listing.id.str()},
                           {"title", listing.title.str()},
                           {"itemId", listing.itemId.str()},
                           {"sku", listing.sku.str()}};
}

}  // namespace

JsonValue paletteListings(StoreSession& session, std::string_view query) {
  const auto& listings = activeWorkspace(session.state).listings;
  JsonValue::Array rows;
  const std::string needle = inventory_detail::searchNeedle(query);
  if (needle.empty()) {
    for (std::size_t i = 0; i < listings.size() && rows.size() < kRecentPaletteListings; ++i) {
      rows.push_back(rowOf(listings[i]));
    }
    return rows;
  }
  if (!session.inventory) session.inventory = std::make_shared<InventoryIndexes>();
  const std::vector<std::uint8_t> candidates =
      session.inventory->active(session.state).searchMatches(needle);
  for (std::size_t i = 0; i < candidates.size() && rows.size() < kFoundPaletteListings; ++i) {
    if (candidates[i] == 0) continue;
    const Listing& listing = listings[i];
    if (inventory_detail::fieldsSearchTextOf(listing).find(needle) != std::string::npos) {
      rows.push_back(rowOf(listing));
    }
  }
  return rows;
}

}  // namespace ozlyn
