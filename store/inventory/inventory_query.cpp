// The inventory queries over the session's index: the ordered rows of a query come from the
// index's cache, the figures are summed over them here.
#include "store/inventory/inventory_query.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "errors/error.h"
#include "money/money.h"
#include "money/number_text.h"
#include "state/count_words.h"
#include "state/json_args.h"
#include "store/inventory/detail/inventory_indexes.h"
#include "store/inventory/detail/row_view.h"

namespace ozlyn {
namespace {

using inventory_detail::InventoryIndex;
using inventory_detail::ListingEntry;
using inventory_detail::ValueCounts;

// Creates the session's index set on first use. The assert holds every inventory query to the
// store thread, where the index is kept.
InventoryIndexes& indexesOf(StoreSession& session) {
  assert(session.onStoreThread() && "the inventory index used off the store thread");
  if (!session.inventory) session.inventory = std::make_shared<InventoryIndexes>();
  return *session.inventory;
}

// JSON numbers are doubles, so counts and positions go out converted.
JsonValue number(std::size_t value) {
  return static_cast<double>(value);
}

JsonValue countsView(const ValueCounts& counts) {
  JsonValue::Object view;
  // Values come out in the map's iteration order, each paired with its count.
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
  // Clamps both ends. With 60 rows, [40, 100) gives rows 40 to 59, and [80, 100) gives none, since
  // from is pulled down to to.
  to = std::min(to, rows.size());
  from = std::min(from, to);
  JsonValue::Array views;
  views.reserve(to - from);
  for (std::size_t i = from; i < to; ++i)
    views.push_back(inventory_detail::rowView(index.entry(rows[i])));
  return views;
}

// One row's text in a column, or nothing when the row shows none there.
using ColumnText = std::optional<std::string> (*)(const ListingEntry&);

std::optional<std::string> changedText(const ListingEntry& entry) {
  // A clean row shows nothing in this column. A dirty one counts its changed fields, so 3 changed
  // fields give "3 changed".
  if (!entry.isDirty) return std::nullopt;
  return std::to_string(entry.changedFields.size()) + " changed";
}

std::optional<std::string> validationText(const ListingEntry& entry) {
  // A row with no issues shows "OK"; otherwise it shows its issue count as countNoun words it.
  return entry.issues.empty()
             ? "OK"
             : countNoun(static_cast<std::int64_t>(entry.issues.size()), "issue", "issues");
}

// The columns whose cells have texts to fit; "select", "photo" and "title" have none.
constexpr std::array<std::pair<std::string_view, ColumnText>, 8> kColumnTexts{{
    {"itemId",
     [](const ListingEntry& e) -> std::optional<std::string> { return e.effective.itemId.str(); }},
    {"sku",
     [](const ListingEntry& e) -> std::optional<std::string> { return e.effective.sku.str(); }},
    {"price",
     [](const ListingEntry& e) -> std::optional<std::string> { return e.effective.price.str(); }},
    {"quantity",
     [](const ListingEntry& e) -> std::optional<std::string> {
       // Quantity is held as a number, so its text comes from shortestNumberText rather than from
       // a stored text.
       return shortestNumberText(e.effective.quantity);
     }},
    {"condition",
     [](const ListingEntry& e) -> std::optional<std::string> {
       return e.effective.condition.str();
     }},
    {"status",
     [](const ListingEntry& e) -> std::optional<std::string> { return e.effective.status.str(); }},
    {"modified", changedText},
    {"validation", validationText},
}};

}  // namespace

JsonValue queryInventory(StoreSession& session, const InventoryQuery& query,
                         std::size_t firstRows) {
  InventoryIndexes& indexes = indexesOf(session);
  // rows gives the passing positions in the query's order. Each position indexes the active
  // index's entries.
  const std::vector<std::uint32_t>& rows = indexes.rows(session.state, query);
  const InventoryIndex& index = indexes.active(session.state);
  double value = 0;
  double quantity = 0;
  bool hasWebImage = false;
  for (const std::uint32_t position : rows) {
    const ListingEntry& entry = index.entry(position);
    // A row without an effective price adds to the quantity but nothing to the value. For example,
    // price 2.5 with quantity 4 adds 10 to the value and 4 to the quantity, while no price with
    // quantity 4 adds only the 4.
    if (entry.effectivePrice) value += *entry.effectivePrice * entry.effective.quantity;
    quantity += entry.effective.quantity;
    // Turns true once any passing row has a web image, and stays false when no row passes.
    hasWebImage = hasWebImage || entry.webImage.has_value();
  }
  const inventory_detail::WorkspaceFigures figures = index.figures();
  // count is the passing rows and total is every listing in the index, so the page can show, for
  // example, 12 of 340.
  return JsonValue::Object{
      {"count", number(rows.size())},
      {"total", number(index.size())},
      {"totals", JsonValue::Object{{"inventoryValue", value},
                                   {"inventoryValueText", formatMoney(value)},
                                   {"quantity", quantity}}},
      {"status", JsonValue::Object{{"active", number(figures.active)},
                                   {"pending", number(figures.pending)},
                                   {"needAttention", number(figures.needAttention)},
                                   {"value", figures.value},
                                   {"valueText", formatWholeDollars(figures.value)}}},
      {"facets", facetsView(index.facets())},
      {"hasWebImage", hasWebImage},
      {"rows", rowsView(index, rows, 0, firstRows)}};
}

JsonValue inventoryRows(StoreSession& session, const InventoryQuery& query, std::size_t from,
                        std::size_t to) {
  InventoryIndexes& indexes = indexesOf(session);
  const std::vector<std::uint32_t>& rows = indexes.rows(session.state, query);
  const InventoryIndex& index = indexes.active(session.state);
  // The same clamping as rowsView is done here too, so "from" and "to" report the window actually
  // returned. For example, [50, 80) over 60 rows reports 50 and 60.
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
  // Each id is copied out as a std::string, one per row, in the query's order.
  for (const std::uint32_t position : rows) ids.emplace_back(index.entry(position).id.view());
  return ids;
}

std::vector<std::string> columnTexts(StoreSession& session, const InventoryQuery& query,
                                     std::string_view columnKey) {
  // These columns have no texts to fit, so they answer empty without touching the index.
  if (columnKey == "select" || columnKey == "photo" || columnKey == "title") return {};
  const auto column =
      std::ranges::find(kColumnTexts, columnKey, &std::pair<std::string_view, ColumnText>::first);
  if (column == kColumnTexts.end()) {
    // A key that is neither skipped above nor in kColumnTexts is refused before any rows are
    // computed.
    refuseArgument("key", "must be a column of the table, not \"" + std::string(columnKey) + "\"");
  }
  InventoryIndexes& indexes = indexesOf(session);
  const std::vector<std::uint32_t>& rows = indexes.rows(session.state, query);
  const InventoryIndex& index = indexes.active(session.state);
  // Deduplicates the texts, so many rows with the same SKU count once toward the limit.
  std::unordered_set<std::string> distinct;
  for (const std::uint32_t position : rows) {
    if (std::optional<std::string> text = column->second(index.entry(position))) {
      distinct.insert(std::move(*text));
    }
  }
  std::vector<std::string> texts(distinct.begin(), distinct.end());
  // Longer texts come first, and equal lengths go in byte order. For example, "12.50", "100" and
  // "9.99" come out as "12.50", "9.99", "100".
  const auto longerFirst = [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() > b.size() : a < b;
  };
  const std::size_t shown = std::min(texts.size(), kColumnTextsShown);
  // Only the first `shown` places are sorted. The resize cuts off the rest, so at most
  // kColumnTextsShown of the longest texts come back.
  std::partial_sort(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(shown), texts.end(),
                    longerFirst);
  texts.resize(shown);
  return texts;
}

}  // namespace ozlyn
