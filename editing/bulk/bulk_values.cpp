// Reading prices and quantities for bulk edits, and the JSON-text comparison (see
// detail/bulk_values.h).
#include "editing/bulk/detail/bulk_values.h"

#include <cmath>

#include "money/number_text.h"

namespace ozlyn::detail {

std::optional<Decimal> priceOf(const FieldValue& price) {
  // An absent value, or one that is neither text nor number (a boolean or an object), has no
  // price.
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
  // The result text is parsed back to get its Decimal. Outside round99, a result of zero or below
  // is unusable; round99 keeps it.
  const std::optional<Decimal> amount = parsePrice(*result);
  if (!amount || (rule.mode != PriceMode::round99 && amount->sign() <= 0)) return std::nullopt;
  return NewPrice{std::move(*result), *amount};
}

Decimal quantityOf(const FieldValue& quantity) {
  const double number = numberOfValue(quantity);
  // A NaN or infinite quantity counts as zero. Whole numbers convert exactly through int64; other
  // numbers go through their shortest text, so 0.1 becomes exactly 0.1 rather than its binary
  // expansion.
  if (!std::isfinite(number)) return Decimal();
  if (isExactWholeNumber(number)) return Decimal::fromInteger(static_cast<std::int64_t>(number));
  return Decimal::fromText(shortestNumberText(number)).value_or(Decimal());
}

}  // namespace ozlyn::detail
