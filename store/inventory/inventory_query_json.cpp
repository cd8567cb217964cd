// Reading the page's inventory query: every member optional, each checked for its type and,
// for the choices, its value, so a malformed request is refused with the member's name.
#include <algorithm>
#include <string>

#include "errors/error.h"
#include "store/inventory/inventory_query.h"

namespace ozlyn {
namespace {

// Throws invalid_arguments naming the member by its dotted path, for example "filters.issues".
[[noreturn]] void refuse(std::string_view member, std::string_view expected) {
  throw Error(ErrorCode::invalid_arguments, "The inventory query's \"" + std::string(member) +
                                                "\" must be " + std::string(expected) + ".");
}

const JsonValue* memberOf(const JsonValue& object, std::string_view key) {
  const JsonValue* member = object.find(key);
  // A JSON null counts as absent, so "search": null keeps the default just as a missing member
  // does.
  return member != nullptr && !member->isNull() ? member : nullptr;
}

void readText(const JsonValue& object, std::string_view key, std::string_view path,
              std::string& into) {
  const JsonValue* member = memberOf(object, key);
  // An absent or null member leaves `into` at its current value, which is the query's default.
  if (member == nullptr) return;
  if (!member->isString()) refuse(path, "a text");
  into = member->asString();
}

void readChoice(const JsonValue& object, std::string_view key, std::string_view path,
                std::initializer_list<std::string_view> choices, std::string& into) {
  // Starts from the current value, so an absent member still passes the check with its default; a
  // present one is read and then checked.
  std::string value = into;
  readText(object, key, path, value);
  if (std::find(choices.begin(), choices.end(), value) == choices.end()) {
    std::string expected = "one of";
    // Lists the choices in the message, for example: one of "asc" "desc".
    for (const std::string_view choice : choices) expected += " \"" + std::string(choice) + "\"";
    refuse(path, expected);
  }
  // `into` changes only once the value is known to be one of the choices.
  into = std::move(value);
}

void readTexts(const JsonValue& object, std::string_view key, std::string_view path,
               std::vector<std::string>& into) {
  const JsonValue* member = memberOf(object, key);
  if (member == nullptr) return;
  if (!member->isArray()) refuse(path, "a list of texts");
  // A given list replaces the default rather than adding to it, and an empty array gives an empty
  // list.
  into.clear();
  for (const JsonValue& item : member->asArray()) {
    if (!item.isString()) refuse(path, "a list of texts");
    into.push_back(item.asString());
  }
}

const JsonValue* objectMember(const JsonValue& object, std::string_view key) {
  const JsonValue* member = memberOf(object, key);
  // Used only for top-level members, so the key is also the member's path in the message.
  if (member != nullptr && !member->isObject()) refuse(key, "an object");
  return member;
}

}  // namespace

InventoryQuery inventoryQueryFromJson(const JsonValue& args) {
  InventoryQuery query;
  // A null argument stands for an empty request, so every default applies.
  if (args.isNull()) return query;
  if (!args.isObject())
    throw Error(ErrorCode::invalid_arguments, "The inventory query must be an object.");
  readText(args, "search", "search", query.search);
  if (const JsonValue* filters = objectMember(args, "filters")) {
    readTexts(*filters, "statuses", "filters.statuses", query.filters.statuses);
    readTexts(*filters, "localStatuses", "filters.localStatuses", query.filters.localStatuses);
    readTexts(*filters, "conditions", "filters.conditions", query.filters.conditions);
    readTexts(*filters, "categories", "filters.categories", query.filters.categories);
    readChoice(*filters, "hasChanges", "filters.hasChanges", {"any", "yes", "no"},
               query.filters.hasChanges);
    readChoice(*filters, "issues", "filters.issues", {"any", "error", "warning"},
               query.filters.issues);
  }
  if (const JsonValue* sort = objectMember(args, "sort")) {
    // The sort key is taken as any text and is not checked against a list of keys here.
    readText(*sort, "key", "sort.key", query.sortKey);
    // The direction starts from the query's default, "desc", and only a given direction changes
    // it.
    std::string direction = query.descending ? "desc" : "asc";
    readChoice(*sort, "direction", "sort.direction", {"asc", "desc"}, direction);
    query.descending = direction == "desc";
  }
  return query;
}

}  // namespace ozlyn
