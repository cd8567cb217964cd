// A value typed on the command line, read as the type the application's editors stage for the
// field: amounts as money texts, counts as numbers, switches as booleans, the photo list as a
// list of texts, anything else as the type of the field's current value.
#pragma once

#include <string_view>

#include "state/listing_fields.h"

namespace ozlyn::cli {

// The paths the application's editors stage (title, sku, condition, description, price,
// quantity, images, device, device.<key>, itemSpecs.<name>, shippingService, shippingCost,
// handlingTime) and the listing's other descriptive fields (currency, conditionId,
// conditionDescription, categoryName, categoryId, brand, model, color, storage, carrier).
// Identity, import and result fields (id, itemId, status, ...) are not edited.
[[nodiscard]] bool isEditableFieldPath(std::string_view fieldPath);

// The value to stage at `fieldPath` for the typed `text`, given the field's current effective
// value:
//   price, shippingCost   an amount read as the money editor reads it ("12.5", "$1,234.50",
//                         "19,5"), staged with two decimals ("12.50")
//   quantity              a number, as typed (the change rules refuse one that is not whole);
//                         the empty text is refused, not read as 0
//   handlingTime          a whole number of days, 0 or more; the empty text stages 0
//   device.unlocked       true or false
//   images                a JSON list of photo addresses
//   other paths           a number, true/false, or JSON list/record when the current value is
//                         one; otherwise the text as typed
// Throws Error (invalid_value) when the text cannot be read as that type, naming what was expected.
[[nodiscard]] FieldValue typedFieldValue(std::string_view fieldPath, std::string_view text,
                                         const FieldValue& current);

}  // namespace ozlyn::cli
