// How the store reads what a person typed into a field editor: the one reading behind the
// table's inline editors, the listing editor and the bulk dialog, so a typed price or quantity
// stages the same value wherever it was typed.
#pragma once

#include <optional>
#include <string_view>

#include "state/json_value.h"
#include "state/listing_fields.h"

namespace ozlyn {

// A typed whole number: ordinary notation (numberFromText, so the empty text reads 0) rounded
// down ("2.5" gives 2); nothing when it is not a finite number or is below 0 after rounding.
[[nodiscard]] std::optional<double> typedWholeNumber(std::string_view text);

// The value typed text stands for in the field `fieldPath`:
// - "price", "shippingCost": a price (parsePrice) as its money text, halves up ("1.005" gives
//   "1.01"); nothing for text that is no price, including the empty text;
// - "quantity": typedWholeNumber; nothing for the empty text (an emptied quantity is no value);
// - "handlingTime": typedWholeNumber, the empty text 0;
// - any other field: the text trimmed of white space.
[[nodiscard]] std::optional<JsonValue> readTypedValue(std::string_view fieldPath,
                                                      std::string_view text);

// Whether the field's current value already holds what `typed` (from readTypedValue) stands
// for: a price by its money text, so "249" holds a typed "249.00"; anything else by JSON text.
[[nodiscard]] bool holdsTypedValue(std::string_view fieldPath, const FieldValue& current,
                                   const JsonValue& typed);

// What tells a person that their text reads as no value for the field, for when the field rules
// have nothing to say about the text itself (an emptied quantity, an unreadable shipping cost).
[[nodiscard]] std::string_view unreadableTextMessage(std::string_view fieldPath);

// Whether a typed price asks to be confirmed before it is staged: "price" text that reads as a
// price only through a decimal comma ("19,5" is 19.50, where the comma dropped would make 195)
// and is under a tenth of the current price. Such a cut is more often a slip than a sale.
[[nodiscard]] bool isSuspectPriceCut(std::string_view fieldPath, std::string_view text,
                                     const FieldValue& current);

}  // namespace ozlyn
