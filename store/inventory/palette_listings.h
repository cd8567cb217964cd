// The command palette's listing search: a few listings in stored order, found by the text of
// their own fields (not their item specifics, unlike the inventory search). Read-only.
#pragma once

#include <cstddef>
#include <string_view>

#include "state/json_value.h"
#include "store/app_store.h"

namespace ozlyn {

inline constexpr std::size_t kRecentPaletteListings = 5;
inline constexpr std::size_t kFoundPaletteListings = 20;

// A query that is empty once trimmed gives the first kRecentPaletteListings listings of the
// visible workspace; otherwise the first kFoundPaletteListings whose title, item ID, SKU, model,
// storage, colour, carrier, category, brand or device summary, joined by spaces and lower-cased,
// contain the trimmed, lower-cased query. Each as {id, title, itemId, sku}, imported values.
[[nodiscard]] JsonValue paletteListings(StoreSession& session, std::string_view query);

}  // namespace ozlyn
