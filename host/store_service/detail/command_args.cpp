// Argument readers of the store service; see command_args.h.
#include "host/store_service/detail/command_args.h"

#include <cmath>

namespace ozlyn::host::detail {
namespace {

// Reads members of a command's JSON arguments, treating an absent member and one set to null alike
// through presentMember. For such a member the optional readers return nothing or a fallback,
// while the require readers turn that nothing into a refusal. Every reader refuses a member of the
// wrong type by throwing StoreArgumentError, whose message quotes the member's name and what it
// must be. The index readers share indexOf, so requireIndex and optionalIndex accept the same
// numbers.
[[noreturn]] void refuse(std::string_view name, std::string_view what) {
  throw StoreArgumentError("The argument \"" + std::string(name) + "\" must be " +
                           std::string(what) + ".");
}

std::optional<std::size_t> indexOf(const JsonValue& args, std::string_view name) {
  const JsonValue* value = presentMember(args, name);
  if (!value) return std::nullopt;
  if (!value->isNumber()) refuse(name, "a whole number from 0 up");
  const double number = value->asNumber();
  // JSON numbers arrive as doubles, so 2.5 or -1 is refused before the cast, while 3.0 becomes
  // index 3.
  if (!isExactWholeNumber(number) || number < 0) refuse(name, "a whole number from 0 up");
  return static_cast<std::size_t>(number);
}

}  // namespace

const JsonValue* presentMember(const JsonValue& args, std::string_view name) {
  const JsonValue* value = args.find(name);
  return value && !value->isNull() ? value : nullptr;
}

std::string requireText(const JsonValue& args, std::string_view name) {
  std::optional<std::string> text = optionalText(args, name);
  // A member of the wrong type has already thrown inside optionalText, so this message covers only
  // an absent or null one.
  if (!text) refuse(name, "given as text");
  return std::move(*text);
}

std::optional<std::string> optionalText(const JsonValue& args, std::string_view name) {
  const JsonValue* value = presentMember(args, name);
  if (!value) return std::nullopt;
  if (!value->isString()) refuse(name, "text");
  return value->asString();
}

bool optionalFlag(const JsonValue& args, std::string_view name, bool fallback) {
  const JsonValue* value = presentMember(args, name);
  if (!value) return fallback;
  if (!value->isBool()) refuse(name, "true or false");
  return value->asBool();
}

std::size_t requireIndex(const JsonValue& args, std::string_view name) {
  const std::optional<std::size_t> index = indexOf(args, name);
  if (!index) refuse(name, "given as a whole number from 0 up");
  return *index;
}

std::optional<std::size_t> optionalIndex(const JsonValue& args, std::string_view name) {
  return indexOf(args, name);
}

JsonValue objectMember(const JsonValue& args, std::string_view name) {
  const JsonValue* value = presentMember(args, name);
  // An absent or null member yields a fresh empty object, so callers can read its members without
  // checking first.
  if (!value) return JsonValue(JsonValue::Object{});
  if (!value->isObject()) refuse(name, "an object");
  return *value;
}

}  // namespace ozlyn::host::detail
