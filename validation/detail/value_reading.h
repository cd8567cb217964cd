// How the rules read a free-form value: as text, as a number, as a price, and the UTF-16
// length that eBay counts title characters in. Internal to validation/.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "money/decimal.h"
#include "state/json_value.h"

namespace ozlyn::detail {

// Absent and null give the empty text; numbers their shortest text; booleans "true"/"false";
// arrays their elements' texts joined by ","; objects "[object Object]".
[[nodiscard]] std::string valueText(const std::optional<JsonValue>& value);

// A number unchanged; a text through numberFromText; anything else (absent, null, booleans,
// lists, records) is not a number.
[[nodiscard]] std::optional<double> valueNumber(const std::optional<JsonValue>& value);

// parsePrice of the value: texts and numbers as they are, other values through their text.
[[nodiscard]] std::optional<Decimal> valuePrice(const std::optional<JsonValue>& value);

[[nodiscard]] bool isWholeNumber(double number) noexcept;

// UTF-16 code units of UTF-8 text; a malformed byte counts as one replacement character.
[[nodiscard]] std::size_t utf16Length(std::string_view text) noexcept;
// The longest prefix of at most `units` UTF-16 code units that does not split a character.
[[nodiscard]] std::string_view utf16Prefix(std::string_view text, std::size_t units) noexcept;

}  // namespace ozlyn::detail
