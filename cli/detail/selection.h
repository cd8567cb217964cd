// Which listings a bulk command works on: all of the active workspace, or those the inventory's
// search box would show for --search. Runs on the store thread, inside an action.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "store/app_store.h"

namespace ozlyn::cli {

// The listing ids in the inventory's default order; only those matching `search` when given.
[[nodiscard]] std::vector<std::string> selectedListingIds(StoreSession& session,
                                                          const std::optional<std::string>& search);

}  // namespace ozlyn::cli
