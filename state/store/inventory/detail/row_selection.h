// Which listings pass a query's search and filters, in the order of its sort. Over an index;
// the index keeps the order, this only walks it.
#pragma once

#include <cstdint>
#include <vector>

#include "state/store/inventory/detail/inventory_index.h"
#include "state/store/inventory/inventory_query.h"

namespace ozlyn::inventory_detail {

[[nodiscard]] std::vector<std::uint32_t> selectRows(InventoryIndex& index,
                                                    const InventoryQuery& query);

}  // namespace ozlyn::inventory_detail
