// Staging and discarding edits: a single field, undo of one change, a listing's or a field's
// changes, a bulk operation, the newest change, all changes, and clearing the log.
#include "host/store_service/detail/command_shapes.h"
#include "host/store_service/detail/store_commands.h"
#include "state/json_args.h"
#include "store/change_actions.h"

namespace ozlyn::host::detail {
namespace {

JsonValue typedFieldReply(const TypedFieldResult& result) {
  JsonValue cut;
  if (result.cutToConfirm) {
    cut = JsonValue(JsonValue::Object{{"before", result.cutToConfirm->first},
                                      {"after", result.cutToConfirm->second}});
  }
  return JsonValue(JsonValue::Object{
      {"staged", result.staged},
      {"refusal", result.refusal.empty() ? JsonValue() : JsonValue(result.refusal)},
      {"cutToConfirm", std::move(cut)}});
}

}  // namespace

void addEditingCommands(StoreCommands& commands) {
  // An absent "value" clears the field; null is a value of its own. A "text" is what a person
  // typed, which the store reads for the field (setTypedField) instead of a value; the reply
  // then also says why it was refused, or asks to confirm a price cut ("confirmCut" confirms).
  commands.emplace("setManualField", [](StoreServiceContext& context, const StoreCall& call) {
    const std::string listingId = requireString(call.args, "listingId");
    const std::string fieldPath = requireString(call.args, "fieldPath");
    const std::optional<std::string> typed = optionalString(call.args, "text");
    if (typed) {
      const bool confirmed = optionalBool(call.args, "confirmCut").value_or(false);
      const TypedFieldResult result = onStore(context, [&](StoreSession& session) {
        return setTypedField(session, listingId, fieldPath, *typed, confirmed);
      });
      return typedFieldReply(result);
    }
    const JsonValue* given = call.args.find("value");
    const FieldValue value = given ? FieldValue(*given) : FieldValue();
    const bool staged = onStore(context, [&](StoreSession& session) {
      return setManualField(session, listingId, fieldPath, value);
    });
    return JsonValue(JsonValue::Object{{"staged", staged}});
  });
  // A typed photo address added to the listing's photos by the store's rule; what the editor
  // says when it is not added comes back as an "error" or an "info" text.
  commands.emplace("addPhoto", [](StoreServiceContext& context, const StoreCall& call) {
    const std::string listingId = requireString(call.args, "listingId");
    const std::string typed = requireString(call.args, "text");
    const PhotoAdded added = onStore(
        context, [&](StoreSession& session) { return addTypedPhoto(session, listingId, typed); });
    const std::string_view message = photoAddMessage(added.outcome);
    const bool info = added.outcome == PhotoAddOutcome::alreadyThere;
    const auto text = [&](bool shown) { return shown ? JsonValue(message) : JsonValue(); };
    return JsonValue(JsonValue::Object{{"staged", added.staged},
                                       {"error", text(!message.empty() && !info)},
                                       {"info", text(info)}});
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
