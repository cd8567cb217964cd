// Reading prices and quantities for bulk edits, and the JSON-text comparison (see
// detail/bulk_values.h).
#include "editing/bulk/detail/bulk_values.h"

#include <cmath>

#include "money/number_text.h"
#include "state/json_codec.h"
#include "state/utf8.h"

namespace ozlyn::detail {

std::optional<Decimal> priceOf(const FieldValue& price) {
  if (!price) return std::nullopt;
  if (price->isString()) return parsePrice(price->asString());
  if (price->isNumber()) return parsePrice(price->asNumber());
  return std::nullopt;
}

std::optional<NewPrice> usableNewPrice(const FieldValue& price, const PriceRule& rule) {
  std::optional<std::string> result;
  if (price && price->isString()) {
    result = adjustPrice(price->asString(), rule);
  } else if (price && price->isNumber()) {
    result = adjustPrice(price->asNumber(), rule);
  }
  if (!result) return std::nullopt;
  const std::optional<Decimal> amount = parsePrice(*result);
  if (!amount || (rule.mode != PriceMode::round99 && amount->sign() <= 0)) return std::nullopt;
  return NewPrice{std::move(*result), *amount};
}

Decimal quantityOf(const FieldValue& quantity) {
  const double number = numberOfValue(quantity);
  if (!std::isfinite(number)) return Decimal();
  if (isExactWholeNumber(number)) return Decimal::fromInteger(static_cast<std::int64_t>(number));
  return Decimal::fromText(shortestNumberText(number)).value_or(Decimal());
}

bool sameJsonText(const FieldValue& a, const FieldValue& b) {
  if (!a || !b) return !a && !b;
  // Well-formed texts and booleans write the same JSON exactly when they are equal; other
  // values are compared as written (malformed UTF-8 is repaired, NaN written as null).
  if (a->isString() && b->isString() && isValidUtf8(a->asString()) && isValidUtf8(b->asString()))
    return a->asString() == b->asString();
  if (a->isBool() && b->isBool()) return a->asBool() == b->asBool();
  return toJsonText(*a) == toJsonText(*b);
}

}  // namespace ozlyn::detail
