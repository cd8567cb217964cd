// The inventory screen's queries: which listings pass the search and filters, in which order,
// their totals and the figures of the filter chips and the status bar, and windows of rows for
// the virtualised table. Answered from a per-listing index the session keeps up to date; the
// screen never receives the whole inventory. Staging edits is not here (change_actions.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "state/json_value.h"
#include "store/app_store.h"

namespace ozlyn {

struct InventoryFilters {
  std::vector<std::string> statuses, localStatuses, conditions, categories;
  std::string hasChanges = "any";  // "any" | "yes" | "no"
  std::string issues = "any";      // "any" | "error" | "warning"

  bool operator==(const InventoryFilters&) const = default;
};

struct InventoryQuery {
  std::string search;
  InventoryFilters filters;
  std::string sortKey = "createdAt";
  bool descending = true;

  bool operator==(const InventoryQuery&) const = default;
};

// From the page's JSON {search?, filters?: {...}, sort?: {key, direction: "asc"|"desc"}};
// missing members take the defaults; a member of the wrong type (or a choice outside its
// values) throws Error (invalid_arguments) naming it.
[[nodiscard]] InventoryQuery inventoryQueryFromJson(const JsonValue& args);

// count (rows passing), total (listings in the workspace), totals over the rows, status-bar
// figures over the workspace, facets (value counts and chip values), hasWebImage, and the first
// `firstRows` rows (as inventoryRows gives them), so one keystroke is one round trip.
[[nodiscard]] JsonValue queryInventory(StoreSession& session, const InventoryQuery& query,
                                       std::size_t firstRows = 50);

// Rows [from, to) of the query's order, clamped to the rows there are.
[[nodiscard]] JsonValue inventoryRows(StoreSession& session, const InventoryQuery& query,
                                      std::size_t from, std::size_t to);

// The ids of all rows of the query, in order (select-all, range selection).
[[nodiscard]] std::vector<std::string> inventoryIds(StoreSession& session,
                                                    const InventoryQuery& query);

inline constexpr std::size_t kColumnTextsShown = 200;

// The texts a table column shows over all rows of the query, for fitting its width: the
// distinct ones, longest first, at most kColumnTextsShown. "itemId", "sku", "condition" and
// "status" give the effective value; "price" the effective price as stored; "quantity" the
// effective quantity; "modified" "{n} changed" for a dirty row; "validation" "{n} issues" or
// "OK". "select", "photo" and "title" have none. Another key throws Error (invalid_arguments).
[[nodiscard]] std::vector<std::string> columnTexts(StoreSession& session,
                                                   const InventoryQuery& query,
                                                   std::string_view columnKey);

}  // namespace ozlyn
