// Which listings pass a query's search and filters, in the order of its sort. Over an index;
// the index keeps the order, this only walks it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "store/inventory/detail/inventory_index.h"
#include "store/inventory/inventory_query.h"

namespace ozlyn::inventory_detail {

[[nodiscard]] std::vector<std::uint32_t> selectRows(InventoryIndex& index,
                                                    const InventoryQuery& query);

// The rows of a query whose search text contains the previous query's (typing on): the previous
// query's rows, in their order, that also match the longer text.
[[nodiscard]] std::vector<std::uint32_t> narrowRows(InventoryIndex& index,
                                                    const std::vector<std::uint32_t>& previous,
                                                    std::string_view search);

}  // namespace ozlyn::inventory_detail
