// The inventory table's queries: one search or filter change is one "queryInventory" (count,
// totals, facets and the first rows); scrolling asks "inventoryRows" for a window; select-all
// and range selection ask "inventoryIds"; a column's auto-fit asks "columnTexts". Every one
// takes the page's {search, filters, sort}.
#include <cstdint>

#include "host/store_service/detail/store_commands.h"
#include "state/json_args.h"
#include "store/inventory/inventory_query.h"

namespace ozlyn::host::detail {
namespace {

constexpr std::size_t kFirstRowsDefault = 50;

InventoryQuery queryOf(const StoreCall& call) {
  return inventoryQueryFromJson(objectMember(call.args, "query"));
}

JsonValue textList(std::vector<std::string> texts) {
  JsonValue::Array items;
  items.reserve(texts.size());
  for (std::string& text : texts) items.emplace_back(std::move(text));
  return JsonValue(std::move(items));
}

}  // namespace

void addInventoryCommands(StoreCommands& commands) {
  commands.emplace("queryInventory", [](StoreServiceContext& context, const StoreCall& call) {
    const InventoryQuery query = queryOf(call);
    const std::size_t firstRows = optionalIndex(call.args, "firstRows").value_or(kFirstRowsDefault);
    return onStore(
        context, [&](StoreSession& session) { return queryInventory(session, query, firstRows); });
  });
  commands.emplace("inventoryRows", [](StoreServiceContext& context, const StoreCall& call) {
    const InventoryQuery query = queryOf(call);
    const std::size_t from = requireIndex(call.args, "from");
    const std::size_t to = requireIndex(call.args, "to");
    return onStore(context,
                   [&](StoreSession& session) { return inventoryRows(session, query, from, to); });
  });
  commands.emplace("inventoryIds", [](StoreServiceContext& context, const StoreCall& call) {
    const InventoryQuery query = queryOf(call);
    return textList(
        onStore(context, [&](StoreSession& session) { return inventoryIds(session, query); }));
  });
  commands.emplace("columnTexts", [](StoreServiceContext& context, const StoreCall& call) {
    const InventoryQuery query = queryOf(call);
    const std::string key = requireString(call.args, "key");
    return textList(
        onStore(context, [&](StoreSession& session) { return columnTexts(session, query, key); }));
  });
}

}  // namespace ozlyn::host::detail
