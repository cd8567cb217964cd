// Typing command-line values by field. The change rules still judge the value afterwards; this
// only decides its JSON type, as the editors of the interface do before they stage.
#include "cli/detail/field_value_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "cli/detail/commands.h"
#include "money/money.h"
#include "money/white_space.h"
#include "state/json_codec.h"

namespace ozlyn::cli {
namespace {

constexpr std::array<std::string_view, 23> kEditableFields{
    "title",           "sku",
    "condition",       "description",
    "price",           "quantity",
    "images",          "device",
    "shippingService", "shippingCost",
    "handlingTime",    "currency",
    "conditionId",     "conditionDescription",
    "categoryName",    "categoryId",
    "brand",           "model",
    "color",           "storage",
    "carrier",         "device.",
    "itemSpecs."};

Error unreadable(std::string_view fieldPath, std::string_view text, std::string_view expected) {
  return Error(ErrorCode::invalid_value, "\"" + std::string(text) + "\" is not " +
                                             std::string(expected) + " for " +
                                             std::string(fieldPath));
}

JsonValue amount(std::string_view fieldPath, std::string_view text) {
  const std::optional<Decimal> parsed = parsePrice(text);
  if (!parsed) throw unreadable(fieldPath, text, "an amount (e.g. 12.50)");
  return JsonValue(parsed->toMoneyText());
}

double number(std::string_view fieldPath, std::string_view text) {
  const double read = numberOfValue(JsonValue(text));
  if (!std::isfinite(read)) throw unreadable(fieldPath, text, "a number");
  return read;
}

// A count that must be given: the empty text (an unset shell variable, say) is not 0 here.
double givenNumber(std::string_view fieldPath, std::string_view text) {
  if (trimWhiteSpace(text).empty()) throw unreadable(fieldPath, text, "a number");
  return number(fieldPath, text);
}

JsonValue wholeNumber(std::string_view fieldPath, std::string_view text) {
  const double read = number(fieldPath, text);
  if (read < 0 || read != std::floor(read)) {
    throw unreadable(fieldPath, text, "a whole number of 0 or more");
  }
  return JsonValue(read);
}

JsonValue boolean(std::string_view fieldPath, std::string_view text) {
  if (text == "true") return JsonValue(true);
  if (text == "false") return JsonValue(false);
  throw unreadable(fieldPath, text, "true or false");
}

JsonValue json(std::string_view fieldPath, std::string_view text, JsonValue::Kind kind,
               std::string_view expected) {
  try {
    JsonValue value = parseJson(text);
    if (value.kind() == kind) return value;
  } catch (const Error&) {  // not JSON
  }
  throw unreadable(fieldPath, text, expected);
}

JsonValue photoList(std::string_view fieldPath, std::string_view text) {
  JsonValue list = json(fieldPath, text, JsonValue::Kind::Array,
                        "a JSON list of photo addresses (e.g. [\"https://…/1.jpg\"])");
  for (const JsonValue& entry : list.asArray()) {
    if (!entry.isString()) {
      throw unreadable(fieldPath, text, "a JSON list of photo addresses (texts)");
    }
  }
  return list;
}

// Fields without an editor of their own keep the type they have.
JsonValue likeCurrent(std::string_view fieldPath, std::string_view text,
                      const FieldValue& current) {
  const JsonValue::Kind kind = current ? current->kind() : JsonValue::Kind::String;
  switch (kind) {
    case JsonValue::Kind::Number:
      return JsonValue(number(fieldPath, text));
    case JsonValue::Kind::Bool:
      return boolean(fieldPath, text);
    case JsonValue::Kind::Array:
      return json(fieldPath, text, kind, "a JSON list");
    case JsonValue::Kind::Object:
      return json(fieldPath, text, kind, "a JSON record ({...})");
    case JsonValue::Kind::Null:
    case JsonValue::Kind::String:
      break;
  }
  return JsonValue(text);
}

}  // namespace

bool isEditableFieldPath(std::string_view fieldPath) {
  return std::any_of(kEditableFields.begin(), kEditableFields.end(), [&](std::string_view name) {
    return name.ends_with('.') ? fieldPath.size() > name.size() && fieldPath.starts_with(name)
                               : fieldPath == name;
  });
}

FieldValue typedFieldValue(std::string_view fieldPath, std::string_view text,
                           const FieldValue& current) {
  if (fieldPath == "price" || fieldPath == "shippingCost") return amount(fieldPath, text);
  if (fieldPath == "quantity") return JsonValue(givenNumber(fieldPath, text));
  if (fieldPath == "handlingTime") return wholeNumber(fieldPath, text);
  if (fieldPath == "device.unlocked") return boolean(fieldPath, text);
  if (fieldPath == "images") return photoList(fieldPath, text);
  return likeCurrent(fieldPath, text, current);
}

}  // namespace ozlyn::cli
