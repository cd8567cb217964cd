// The palette's search narrows with the inventory index first: its search texts hold every
// field the palette reads, followed by the item specifics, so a listing it finds only needs
// its match confirmed within the part before them.
#include "store/inventory/palette_listings.h"

#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/inventory/detail/inventory_index.h"
#include "store/inventory/detail/inventory_indexes.h"
#include "store/inventory/detail/search_text.h"
#include "store/store_state.h"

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
  assert(session.onStoreThread() && "the inventory index used off the store thread");
  if (!session.inventory) session.inventory = std::make_shared<InventoryIndexes>();
  inventory_detail::InventoryIndex& index = session.inventory->active(session.state);
  const std::vector<std::uint8_t> candidates = index.searchMatches(needle);
  for (std::uint32_t i = 0; i < candidates.size() && rows.size() < kFoundPaletteListings; ++i) {
    if (candidates[i] == 0) continue;
    const inventory_detail::ListingEntry& entry = index.entry(i);
    const std::string_view ownFields =
        std::string_view(entry.searchText).substr(0, entry.ownFieldsLength);
    if (ownFields.find(needle) != std::string_view::npos) rows.push_back(rowOf(listings[i]));
  }
  return rows;
}

}  // namespace ozlyn
