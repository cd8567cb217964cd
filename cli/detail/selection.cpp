// The selection is the inventory query's, so --search matches exactly what the search box does.
#include "cli/detail/selection.h"

#include "store/inventory/inventory_query.h"

namespace ozlyn::cli {

std::vector<std::string> selectedListingIds(StoreSession& session,
                                            const std::optional<std::string>& search) {
  InventoryQuery query;
  query.search = search.value_or("");
  return inventoryIds(session, query);
}

}  // namespace ozlyn::cli
