// The sample workspace's index is dropped once that workspace is gone.
#include "store/inventory/detail/inventory_indexes.h"

#include "store/inventory/detail/row_selection.h"
#include "store/inventory/detail/search_text.h"

namespace ozlyn {
namespace {

// `next` only adds to the search text of `previous` (a keystroke while typing), so its rows are
// among the previous ones, in the same order.
bool typesOn(const InventoryQuery& previous, const InventoryQuery& next) {
  if (previous.filters != next.filters || previous.sortKey != next.sortKey ||
      previous.descending != next.descending) {
    return false;
  }
  const std::string before = inventory_detail::searchNeedle(previous.search);
  return !before.empty() &&
         inventory_detail::searchNeedle(next.search).find(before) != std::string::npos;
}

}  // namespace

inventory_detail::InventoryIndex& InventoryIndexes::active(const StoreState& state) {
  if (!state.demoWorkspace && demo_) {
    demo_.reset();
    if (cached_ && cached_->workspace == WorkspaceName::demo) cached_.reset();
  }
  if (state.workspace == WorkspaceName::demo && !demo_) demo_.emplace();
  auto& index = state.workspace == WorkspaceName::real ? real_ : *demo_;
  index.refresh(activeWorkspace(state));
  return index;
}

const std::vector<std::uint32_t>& InventoryIndexes::rows(const StoreState& state,
                                                         const InventoryQuery& query) {
  inventory_detail::InventoryIndex& index = active(state);
  const bool current =
      cached_ && cached_->workspace == state.workspace && cached_->version == index.version();
  if (current && cached_->query == query) return cached_->positions;
  std::vector<std::uint32_t> positions =
      current && typesOn(cached_->query, query)
          ? inventory_detail::narrowRows(index, cached_->positions, query.search)
          : inventory_detail::selectRows(index, query);
  cached_ = CachedRows{state.workspace, index.version(), query, std::move(positions)};
  return cached_->positions;
}

}  // namespace ozlyn
