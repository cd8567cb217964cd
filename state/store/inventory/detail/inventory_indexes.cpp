// The sample workspace's index is dropped once that workspace is gone.
#include "state/store/inventory/detail/inventory_indexes.h"

#include "state/store/inventory/detail/row_selection.h"

namespace ozlyn {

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
  if (!cached_ || cached_->workspace != state.workspace || cached_->version != index.version() ||
      cached_->query != query) {
    cached_ = CachedRows{state.workspace, index.version(), query,
                         inventory_detail::selectRows(index, query)};
  }
  return cached_->positions;
}

}  // namespace ozlyn
