// A listing's top-level fields by name, as JSON values: the generic part of field paths
// (editing/ adds the device, item-specifics and shipping forms). Names the record does not
// know, and values a field's type cannot hold, live in Listing::stored.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/json_value.h"
#include "state/records.h"

namespace ozlyn {

// An absent value (a missing optional field, an edit to "nothing") is std::nullopt.
using FieldValue = std::optional<JsonValue>;

// The top-level field `name` as a JSON value; nothing when it is absent.
[[nodiscard]] FieldValue listingField(const Listing& listing, std::string_view name);

// Sets the top-level field `name` to the value, unconverted: listingField gives it back as it
// was given. When the field's type cannot hold the value as it is, the field takes what the
// value plainly means (texts its text, numbers its number as numberOfValue reads it, lists of
// texts an array's elements as texts, records a value of their shape, else the empty value) and
// the value itself is kept in `stored`, written with the listing. Unknown names are kept in
// `stored` as they are (absent removes them).
void assignListingField(Listing& listing, std::string_view name, const FieldValue& value);

// The text of a value: a text as it is, absent or null the empty text, a number as JavaScript
// writes it (shortestNumberText: 1e20 "100000000000000000000", 1e21 "1e+21", NaN "NaN"), a
// boolean "true" or "false", anything else its compact JSON.
[[nodiscard]] std::string textOfValue(const FieldValue& value);

// The number of a value: a number as it is; a text trimmed, the empty text 0, otherwise a
// decimal number in ordinary or exponent notation; true 1, false 0, null 0; anything else
// (absent, a list, a record, an unreadable text) NaN.
[[nodiscard]] double numberOfValue(const FieldValue& value);

}  // namespace ozlyn
