// What the store session keeps for the inventory queries: one index per workspace (switching to
// the sample workspace and back rebuilds nothing) and the ordered rows of the last query, so
// windows of the same query cost only their rows.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "store/inventory/detail/inventory_index.h"
#include "store/inventory/inventory_query.h"
#include "store/store_state.h"

namespace ozlyn {

class InventoryIndexes {
 public:
  // The active workspace's index, brought up to date.
  [[nodiscard]] inventory_detail::InventoryIndex& active(const StoreState& state);

  // The stored positions of the query's rows in order, from the active index.
  [[nodiscard]] const std::vector<std::uint32_t>& rows(const StoreState& state,
                                                       const InventoryQuery& query);

 private:
  struct CachedRows {
    WorkspaceName workspace = WorkspaceName::real;
    std::uint64_t version = 0;
    InventoryQuery query;
    std::vector<std::uint32_t> positions;
  };

  inventory_detail::InventoryIndex real_;
  std::optional<inventory_detail::InventoryIndex> demo_;
  std::optional<CachedRows> cached_;
};

}  // namespace ozlyn
