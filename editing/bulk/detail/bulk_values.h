// Reading the values a bulk edit works on: a price or a quantity as any JSON value. Internal to
// editing/bulk/.
#pragma once

#include <optional>
#include <string>

#include "editing/bulk/bulk.h"
#include "money/decimal.h"

namespace ozlyn::detail {

// A text price through parsePrice, a number through its shortest text; nothing otherwise.
[[nodiscard]] std::optional<Decimal> priceOf(const FieldValue& price);

struct NewPrice {
  std::string text;  // the money text adjustPrice gave
  Decimal amount;    // the same amount
};

// The new price of the rule when it can be applied: adjustPrice gave a result, and outside
// "round99" that result is above zero.
[[nodiscard]] std::optional<NewPrice> usableNewPrice(const FieldValue& price,
                                                     const PriceRule& rule);

// The quantity as an exact number for the inventory value: what numberOfValue reads, 0 when
// that is not a finite number.
[[nodiscard]] Decimal quantityOf(const FieldValue& quantity);

}  // namespace ozlyn::detail
