// The text the inventory search matches: a listing's imported values joined and lower-cased,
// and the search box's text made ready to match it. Where the matching happens is the index's
// business (inventory_index.h).
#pragma once

#include <string>
#include <string_view>

#include "state/records.h"

namespace ozlyn::inventory_detail {

// title, itemId, sku, model, storage, color, carrier, categoryName, brand, the device summary
// and every item-specifics value, as imported; empty ones skipped, the rest joined by spaces
// and lower-cased.
[[nodiscard]] std::string searchTextOf(const Listing& listing);
// The same without the item-specifics values (the command palette's listing search).
[[nodiscard]] std::string fieldsSearchTextOf(const Listing& listing);

// The search box's text trimmed and lower-cased; empty matches every listing.
[[nodiscard]] std::string searchNeedle(std::string_view search);

}  // namespace ozlyn::inventory_detail
