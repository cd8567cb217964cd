// The listing drawer's view model: one listing as imported and as edited, its staged changes and
// issues, and what the editor derives from them per field and per tab. Read-only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/json_value.h"
#include "state/records.h"
#include "store/app_store.h"

namespace ozlyn {

// Put in front of "/itm/{itemId}" when a listing has no stored link of its own.
inline constexpr std::string_view kDefaultMarketplaceAddress = "https://www.ebay.com";

// The "View on eBay" link: the listing's stored marketplace link when it is an http or https
// address, else for an item ID of 9 to 15 digits the marketplace's "/itm/{itemId}" page, else
// nothing. A stored link of any other scheme is never offered: it came from an imported file.
[[nodiscard]] std::optional<std::string> listingLink(
    const Listing& listing, std::string_view marketplaceAddress = kDefaultMarketplaceAddress);

// The drawer for the listing with that id in the active workspace; null when there is none (the
// drawer then shows an empty panel). The JSON shape is documented in docs/bridge-api.md.
[[nodiscard]] JsonValue listingDetailView(StoreSession& session, std::string_view listingId);

}  // namespace ozlyn
