// Filters look at the imported values; the search at the imported values' joined text.
#include "store/inventory/detail/row_selection.h"

#include <algorithm>
#include <string>

#include "store/inventory/detail/search_text.h"

namespace ozlyn::inventory_detail {
namespace {

// An empty choice lets every value through. Otherwise the value must equal one chosen string
// exactly, so with "New" chosen a condition of "new" is rejected.
bool allows(const std::vector<std::string>& chosen, const Text& value) {
  return chosen.empty() || std::find(chosen.begin(), chosen.end(), value.view()) != chosen.end();
}

bool passesFilters(const ListingEntry& entry, const InventoryFilters& filters) {
  if (!allows(filters.statuses, entry.imported.status)) return false;
  if (!allows(filters.localStatuses, entry.imported.localStatus)) return false;
  if (!allows(filters.conditions, entry.imported.condition)) return false;
  if (!allows(filters.categories, entry.imported.category)) return false;
  // Only "yes" and "no" filter on dirtiness, and only "error" and "warning" filter on issues; any
  // other value keeps every listing. "warning" keeps a listing with a warning whether or not it
  // also has an error.
  if (filters.hasChanges == "yes" && !entry.isDirty) return false;
  if (filters.hasChanges == "no" && entry.isDirty) return false;
  if (filters.issues == "error" && !entry.hasError) return false;
  if (filters.issues == "warning" && !entry.hasWarning) return false;
  return true;
}

}  // namespace

// Match flags are indexed by stored position, so they are computed in one pass before the order is
// walked. With an empty needle the flags vector stays empty and is never read, because keep tests
// needle.empty() first.
std::vector<std::uint32_t> selectRows(InventoryIndex& index, const InventoryQuery& query) {
  const std::string needle = searchNeedle(query.search);
  // The search streams through all texts in stored order first; the order is walked after.
  const std::vector<std::uint8_t> matches =
      needle.empty() ? std::vector<std::uint8_t>() : index.searchMatches(needle);
  const auto keep = [&](std::uint32_t position) {
    return (needle.empty() || matches[position] != 0) &&
           passesFilters(index.entry(position), query.filters);
  };
  std::vector<std::uint32_t> rows;
  const SortOrder& order = index.orderBy(query.sortKey);
  if (query.descending) {
    order.forEachDescending([&](std::uint32_t position) {
      if (keep(position)) rows.push_back(position);
    });
  } else {
    for (const std::uint32_t position : order.ascending()) {
      if (keep(position)) rows.push_back(position);
    }
  }
  return rows;
}

// Only the search is rechecked, not the filters or the sort. The result is right only when those
// are unchanged, which typesOn checks before the rows cache calls this.
std::vector<std::uint32_t> narrowRows(InventoryIndex& index,
                                      const std::vector<std::uint32_t>& previous,
                                      std::string_view search) {
  return index.searchAmong(previous, searchNeedle(search));
}

}  // namespace ozlyn::inventory_detail
