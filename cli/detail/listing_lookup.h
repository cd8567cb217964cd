// Finding the listing a command names by its eBay item ID, in the active workspace. Runs on the
// store thread, inside an action.
#pragma once

#include <string_view>
#include <vector>

#include "state/records.h"

namespace ozlyn::cli {

// The listing whose item ID is `itemId` (white space around it ignored). Throws Error (not_found)
// "no listing has item ID …" when there is none.
[[nodiscard]] const Listing& listingWithItemId(const Workspace& workspace, std::string_view itemId);

// The listing's staged changes, in list order.
[[nodiscard]] std::vector<Change> changesOfListing(const Workspace& workspace,
                                                   std::string_view listingId);

}  // namespace ozlyn::cli
