// Staging and discarding edits: a single field, undo of one change, a listing's or a field's
// changes, a bulk operation, the newest change, all changes, and clearing the log; and reading a
// typed price the way the store reads prices, for the editors.
#include "host/store_service/detail/command_shapes.h"
#include "host/store_service/detail/store_commands.h"
#include "money/money.h"
#include "state/json_args.h"
#include "store/change_actions.h"

namespace ozlyn::host::detail {
void addEditingCommands(StoreCommands& commands) {
  // A typed price ("19,5", "$1,234.5") as the money text an editor stages ("19.50"), or null
  // when it is no price. Pure, so it does not wait for the store.
  commands.emplace("moneyText", [](StoreServiceContext&, const StoreCall& call) {
    const std::optional<Decimal> amount = parsePrice(requireString(call.args, "text"));
    return amount ? JsonValue(amount->toMoneyText()) : JsonValue();
  });
  // An absent "value" clears the field; null is a value of its own.
  commands.emplace("setManualField", [](StoreServiceContext& context, const StoreCall& call) {
    const std::string listingId = requireString(call.args, "listingId");
    const std::string fieldPath = requireString(call.args, "fieldPath");
    const JsonValue* given = call.args.find("value");
    const FieldValue value = given ? FieldValue(*given) : FieldValue();
    const bool staged = onStore(context, [&](StoreSession& session) {
      return setManualField(session, listingId, fieldPath, value);
    });
    return JsonValue(JsonValue::Object{{"staged", staged}});
  });
  commands.emplace("revertField", [](StoreServiceContext& context, const StoreCall& call) {
    const std::string listingId = requireString(call.args, "listingId");
    const std::string fieldPath = requireString(call.args, "fieldPath");
    onStore(context, [&](StoreSession& session) { revertField(session, listingId, fieldPath); });
    return done();
  });
  commands.emplace("undoChange",
                   withTextMember("changeId", [](StoreSession& session, const std::string& id) {
                     undoChange(session, id);
                   }));
  commands.emplace("undoListing",
                   withTextMember("listingId", [](StoreSession& session, const std::string& id) {
                     undoListing(session, id);
                   }));
  commands.emplace("undoBulkOp",
                   withTextMember("bulkOpId", [](StoreSession& session, const std::string& id) {
                     undoBulkOp(session, id);
                   }));
  commands.emplace("undoLast", withoutArguments([](StoreSession& session) { undoLast(session); }));
  commands.emplace("clearChanges",
                   withoutArguments([](StoreSession& session) { clearChanges(session); }));
  commands.emplace("clearHistory",
                   withoutArguments([](StoreSession& session) { clearHistory(session); }));
}

}  // namespace ozlyn::host::detail
