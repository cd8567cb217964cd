// Money operations: reading a price a person or a spreadsheet wrote, showing an amount as
// currency, the .99 ending, price statistics and bulk price rules. All pure and thread-safe;
// the arithmetic itself is the exact decimal of money/decimal.h.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "money/decimal.h"

namespace ozlyn {

// Reads "$1,234.56", "€ 9.99", "1 234,5", "12,5", ".5", "-3", and "1.234,56" (points grouping
// thousands before a decimal comma) as 1234.56; nothing for anything that is not a price ("5.",
// "1e3", "+5", "1.2.3", "1234.5,6", letters, empty or white space alone).
[[nodiscard]] std::optional<Decimal> parsePrice(std::string_view text);
// A binary number is read through its shortest round-trip text (399.99 reads 399.99).
[[nodiscard]] std::optional<Decimal> parsePrice(double number);

// Display text in the currency's en-US form ("$1,234.50", "-$12.00", "¥1,235"). An absent value
// or the empty text shows "Not set"; a value that is not a price is shown unchanged; a code
// that is not three letters falls back to "$" and the amount with two fraction digits.
[[nodiscard]] std::string formatMoney(std::optional<std::string_view> value,
                                      std::string_view currency = "USD");
[[nodiscard]] std::string formatMoney(double value, std::string_view currency = "USD");

// Dollars rounded half away from zero to whole ones, with en-US grouping ("$1,235", "-$12"); an
// amount that rounds to zero shows "$0" whatever its sign. Any finite size is shown in full.
[[nodiscard]] std::string formatWholeDollars(double value);

// The floor of the price plus 0.99 as a money text (12.00 gives 12.99, -1.50 gives -1.01);
// a value that is not a price comes back unchanged.
[[nodiscard]] std::string roundTo99(std::string_view value);

struct PriceStats {
  std::string min = "0.00";
  std::string max = "0.00";
  std::string average = "0.00";
  int count = 0;  // prices that could be read

  friend bool operator==(const PriceStats&, const PriceStats&) = default;
};

// Unreadable texts are skipped; with none readable every amount is "0.00".
[[nodiscard]] PriceStats priceStats(std::span<const std::string> prices);

// How a bulk price rule changes a price; its names ("set", "increasePercent", …) are in
// state/enum_names.h.
enum class PriceMode { set, add, subtract, increasePercent, decreasePercent, round99 };

// A bulk price rule: `amount` serves set, add and subtract, `percent` the two percent modes.
struct PriceRule {
  PriceMode mode = PriceMode::set;
  std::string amount;
  double percent = 0;
};

// The new price as a money text, or nothing when the current price or the rule's amount cannot
// be read. Results of zero or below are returned: the caller decides.
[[nodiscard]] std::optional<std::string> adjustPrice(std::string_view current,
                                                     const PriceRule& rule);
[[nodiscard]] std::optional<std::string> adjustPrice(double current, const PriceRule& rule);

}  // namespace ozlyn
