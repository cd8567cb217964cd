// The text the inventory search matches: a listing's imported values joined and lower-cased,
// and the search box's text made ready to match it. Where the matching happens is the index's
// business (inventory_index.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "state/records.h"

namespace ozlyn::inventory_detail {

// A listing's search text: title, itemId, sku, model, storage, color, carrier, categoryName,
// brand and the device summary (its own fields), then every item-specifics value, as imported;
// empty ones skipped, the rest joined by spaces and lower-cased. The first `ownFieldsLength`
// bytes are the own fields alone, which the command palette searches.
struct SearchText {
  std::string text;
  std::size_t ownFieldsLength = 0;
};
[[nodiscard]] SearchText searchTextOf(const Listing& listing);

// The search box's text trimmed and lower-cased; empty matches every listing.
[[nodiscard]] std::string searchNeedle(std::string_view search);

}  // namespace ozlyn::inventory_detail
