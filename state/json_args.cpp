// The one reader of callers' JSON arguments; see json_args.h.
#include "state/json_args.h"

#include "errors/error.h"

namespace ozlyn {
namespace {

// Never returns. With no `what` the message names the argument (`the argument "path" is missing`);
// otherwise refuseArgument leads with `what` (`Bulk request: "kind" is missing`).
[[noreturn]] void missing(std::string_view name, std::string_view what) {
  if (what.empty()) invalidArguments("the argument \"" + std::string(name) + "\" is missing");
  refuseArgument(name, "is missing", what);
}

// Gives nothing only when the member is absent or null, so each caller decides between "missing"
// and a default. A present value that is not a number, has a fraction, is negative or exceeds
// `largest` throws with `rule`: 3.5 or -1 is refused, 7 gives 7.
std::optional<double> wholeNumber(const JsonValue& object, std::string_view name,
                                  std::string_view what, double largest, std::string_view rule) {
  const JsonValue* value = presentMember(object, name);
  if (value == nullptr) return std::nullopt;
  if (!value->isNumber()) refuseArgument(name, rule, what);
  const double number = value->asNumber();
  if (!isExactWholeNumber(number) || number < 0 || number > largest) {
    refuseArgument(name, rule, what);
  }
  return number;
}

constexpr std::string_view kIndexRule = "must be a whole number from 0 up";
// The upper bound for indexes, so a value that passes converts to size_t as a whole number.
constexpr auto kLargestIndex = static_cast<double>(kLargestExactInteger);

}  // namespace

void invalidArguments(std::string message) {
  throw Error(ErrorCode::invalid_arguments, std::move(message));
}

void refuseArgument(std::string_view name, std::string_view rule, std::string_view what) {
  // With an empty `what` there is no prefix: name "db" and rule "must be a text" give `"db" must
  // be a text`.
  std::string message = what.empty() ? std::string() : std::string(what) + ": ";
  message += "\"" + std::string(name) + "\" " + std::string(rule);
  invalidArguments(std::move(message));
}

const JsonValue* presentMember(const JsonValue& object, std::string_view name) {
  const JsonValue* value = object.find(name);
  // Null counts as absent, so `{"x": null}` reads like `{}` for every reader here, including the
  // require* ones, which report it as missing.
  return value != nullptr && !value->isNull() ? value : nullptr;
}

std::optional<std::string> optionalString(const JsonValue& object, std::string_view name,
                                          std::string_view what) {
  const JsonValue* value = presentMember(object, name);
  if (value == nullptr) return std::nullopt;
  // Only absence makes the result empty; a present value of another type throws.
  if (!value->isString()) refuseArgument(name, "must be a text", what);
  return value->asString();
}

std::string requireString(const JsonValue& object, std::string_view name, std::string_view what) {
  std::optional<std::string> text = optionalString(object, name, what);
  // The type check runs first inside optionalString, so a number where a text belongs is reported
  // as "must be a text", not as missing.
  if (!text) missing(name, what);
  return std::move(*text);
}

std::optional<bool> optionalBool(const JsonValue& object, std::string_view name,
                                 std::string_view what) {
  const JsonValue* value = presentMember(object, name);
  if (value == nullptr) return std::nullopt;
  if (!value->isBool()) refuseArgument(name, "must be true or false", what);
  return value->asBool();
}

double requireNumber(const JsonValue& object, std::string_view name, std::string_view what) {
  const JsonValue* value = presentMember(object, name);
  if (value == nullptr) missing(name, what);
  if (!value->isNumber()) refuseArgument(name, "must be a number", what);
  return value->asNumber();
}

std::uint32_t requireUint(const JsonValue& object, std::string_view name, std::string_view what) {
  // The rule text spells out the bound's digits, as in "from 0 to 4294967295".
  const std::string rule = "must be a whole number from 0 to " + std::to_string(UINT32_MAX);
  const std::optional<double> number = wholeNumber(object, name, what, UINT32_MAX, rule);
  if (!number) missing(name, what);
  // The cast is exact because wholeNumber has already limited the value to whole numbers from 0 to
  // UINT32_MAX.
  return static_cast<std::uint32_t>(*number);
}

std::optional<std::size_t> optionalIndex(const JsonValue& object, std::string_view name,
                                         std::string_view what) {
  const std::optional<double> number = wholeNumber(object, name, what, kLargestIndex, kIndexRule);
  if (!number) return std::nullopt;
  return static_cast<std::size_t>(*number);
}

std::size_t requireIndex(const JsonValue& object, std::string_view name, std::string_view what) {
  const std::optional<std::size_t> index = optionalIndex(object, name, what);
  if (!index) missing(name, what);
  return *index;
}

std::vector<std::string> requireStringList(const JsonValue& object, std::string_view name,
                                           std::string_view what) {
  const JsonValue* value = presentMember(object, name);
  if (value == nullptr) missing(name, what);
  constexpr std::string_view kRule = "must be a list of texts";
  if (!value->isArray()) refuseArgument(name, kRule, what);
  std::vector<std::string> list;
  // A single element that is not a text refuses the whole list; no partial list is returned.
  list.reserve(value->asArray().size());
  for (const JsonValue& item : value->asArray()) {
    if (!item.isString()) refuseArgument(name, kRule, what);
    list.push_back(item.asString());
  }
  return list;
}

JsonValue objectMember(const JsonValue& object, std::string_view name, std::string_view what) {
  const JsonValue* value = presentMember(object, name);
  // An absent or null member reads as an empty object, so callers can look up its members without
  // checking first. A present object is returned as a copy.
  if (value == nullptr) return JsonValue(JsonValue::Object{});
  if (!value->isObject()) refuseArgument(name, "must be an object", what);
  return *value;
}

}  // namespace ozlyn
