// The inventory queries over the session's index: the ordered rows of a query come from the
// index's cache, the figures are summed over them here.
#include "state/store/inventory/inventory_query.h"

#include <algorithm>
#include <memory>

#include "state/store/inventory/detail/inventory_indexes.h"
#include "state/store/inventory/detail/row_view.h"

namespace ozlyn {
namespace {

using inventory_detail::InventoryIndex;
using inventory_detail::ListingEntry;
using inventory_detail::ValueCounts;

InventoryIndexes& indexesOf(StoreSession& session) {
  if (!session.inventory) session.inventory = std::make_shared<InventoryIndexes>();
  return *session.inventory;
}

JsonValue number(std::size_t value) {
  return static_cast<double>(value);
}

JsonValue countsView(const ValueCounts& counts) {
  JsonValue::Object view;
  for (const auto& [value, count] : counts) view.emplace_back(value, number(count));
  return view;
}

// The chips' values: the non-empty ones, in code point order (the map's byte order).
JsonValue chipValues(const ValueCounts& counts) {
  JsonValue::Array values;
  for (const auto& [value, count] : counts) {
    if (!value.empty()) values.emplace_back(value);
  }
  return values;
}

JsonValue facetsView(const inventory_detail::FacetCounts& facets) {
  return JsonValue::Object{{"statuses", countsView(facets.statuses)},
                           {"localStatuses", countsView(facets.localStatuses)},
                           {"conditions", countsView(facets.conditions)},
                           {"categories", countsView(facets.categories)},
                           {"categoryValues", chipValues(facets.categories)},
                           {"conditionValues", chipValues(facets.conditions)}};
}

JsonValue rowsView(const InventoryIndex& index, const std::vector<std::uint32_t>& rows,
                   std::size_t from, std::size_t to) {
  to = std::min(to, rows.size());
  from = std::min(from, to);
  JsonValue::Array views;
  views.reserve(to - from);
  for (std::size_t i = from; i < to; ++i)
    views.push_back(inventory_detail::rowView(index.entry(rows[i])));
  return views;
}

}  // namespace

JsonValue queryInventory(StoreSession& session, const InventoryQuery& query,
                         std::size_t firstRows) {
  InventoryIndexes& indexes = indexesOf(session);
  const std::vector<std::uint32_t>& rows = indexes.rows(session.state, query);
  const InventoryIndex& index = indexes.active(session.state);
  double value = 0;
  double quantity = 0;
  bool hasWebImage = false;
  for (const std::uint32_t position : rows) {
    const ListingEntry& entry = index.entry(position);
    if (entry.effectivePrice) value += *entry.effectivePrice * entry.effective.quantity;
    quantity += entry.effective.quantity;
    hasWebImage = hasWebImage || entry.webImage.has_value();
  }
  const inventory_detail::WorkspaceFigures figures = index.figures();
  return JsonValue::Object{
      {"count", number(rows.size())},
      {"total", number(index.size())},
      {"totals", JsonValue::Object{{"inventoryValue", value}, {"quantity", quantity}}},
      {"status", JsonValue::Object{{"active", number(figures.active)},
                                   {"pending", number(figures.pending)},
                                   {"needAttention", number(figures.needAttention)},
                                   {"value", figures.value}}},
      {"facets", facetsView(index.facets())},
      {"hasWebImage", hasWebImage},
      {"rows", rowsView(index, rows, 0, firstRows)}};
}

JsonValue inventoryRows(StoreSession& session, const InventoryQuery& query, std::size_t from,
                        std::size_t to) {
  InventoryIndexes& indexes = indexesOf(session);
  const std::vector<std::uint32_t>& rows = indexes.rows(session.state, query);
  const InventoryIndex& index = indexes.active(session.state);
  const std::size_t end = std::min(to, rows.size());
  const std::size_t begin = std::min(from, end);
  return JsonValue::Object{{"from", number(begin)},
                           {"to", number(end)},
                           {"count", number(rows.size())},
                           {"rows", rowsView(index, rows, begin, end)}};
}

std::vector<std::string> inventoryIds(StoreSession& session, const InventoryQuery& query) {
  InventoryIndexes& indexes = indexesOf(session);
  const std::vector<std::uint32_t>& rows = indexes.rows(session.state, query);
  const InventoryIndex& index = indexes.active(session.state);
  std::vector<std::string> ids;
  ids.reserve(rows.size());
  for (const std::uint32_t position : rows) ids.emplace_back(index.entry(position).id.view());
  return ids;
}

}  // namespace ozlyn
