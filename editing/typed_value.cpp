// readTypedValue and the comparison with the value a field already holds.
#include "editing/typed_value.h"

#include <cmath>
#include <string>

#include "editing/editing.h"
#include "money/money.h"
#include "money/number_text.h"
#include "money/white_space.h"

namespace ozlyn {
namespace {

bool isMoneyField(std::string_view fieldPath) {
  return fieldPath == "price" || fieldPath == "shippingCost";
}

std::optional<JsonValue> moneyValue(const std::optional<Decimal>& amount) {
  if (!amount) return std::nullopt;
  return JsonValue(amount->toMoneyText());
}

std::optional<JsonValue> wholeNumberValue(std::string_view text) {
  const std::optional<double> number = typedWholeNumber(text);
  if (!number) return std::nullopt;
  return JsonValue(*number);
}

// A stored price as the money text a typed one is compared with.
std::optional<JsonValue> storedMoney(const JsonValue& value) {
  if (value.isString()) return moneyValue(parsePrice(value.asString()));
  if (value.isNumber()) return moneyValue(parsePrice(value.asNumber()));
  return std::nullopt;
}

// "19,5" reads 19.50 but "195" without its comma: the comma was read as a decimal point. A
// grouping comma ("1,234.50") reads the same with or without it.
bool readsThroughDecimalComma(std::string_view text, const Decimal& amount) {
  if (text.find(',') == std::string_view::npos) return false;
  std::string withoutCommas(text);
  std::erase(withoutCommas, ',');
  const std::optional<Decimal> other = parsePrice(withoutCommas);
  return !other || *other != amount;
}

}  // namespace

std::optional<double> typedWholeNumber(std::string_view text) {
  const std::optional<double> number = numberFromText(text);
  if (!number || !std::isfinite(*number)) return std::nullopt;
  const double whole = std::floor(*number);
  if (whole < 0) return std::nullopt;
  return whole + 0.0;  // never a negative zero
}

std::optional<JsonValue> readTypedValue(std::string_view fieldPath, std::string_view text) {
  if (isMoneyField(fieldPath)) return moneyValue(parsePrice(text));
  if (fieldPath == "quantity") {
    if (trimWhiteSpace(text).empty()) return std::nullopt;
    return wholeNumberValue(text);
  }
  if (fieldPath == "handlingTime") return wholeNumberValue(text);
  return JsonValue(trimWhiteSpace(text));
}

std::string_view unreadableTextMessage(std::string_view fieldPath) {
  if (isMoneyField(fieldPath)) return "Enter an amount such as 19.99";
  return "Enter a whole number of 0 or more";
}

bool isSuspectPriceCut(std::string_view fieldPath, std::string_view text,
                       const FieldValue& current) {
  if (fieldPath != "price" || !current) return false;
  const std::optional<Decimal> typed = parsePrice(text);
  const std::optional<JsonValue> stored = storedMoney(*current);
  if (!typed || !stored) return false;
  const std::optional<Decimal> before = parsePrice(stored->asString());
  if (!before || before->sign() <= 0 || !readsThroughDecimalComma(text, *typed)) return false;
  return typed->roundToCents() * Decimal::fromInteger(10) < *before;
}

bool holdsTypedValue(std::string_view fieldPath, const FieldValue& current,
                     const JsonValue& typed) {
  if (isMoneyField(fieldPath) && current) {
    const std::optional<JsonValue> stored = storedMoney(*current);
    if (stored) return sameJsonText(stored, typed);
  }
  return sameJsonText(current, typed);
}

}  // namespace ozlyn
