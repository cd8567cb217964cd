// Building issues and the checks that the field rules and the listing rules share, so a listing
// and a staged value are judged by one implementation. Internal to validation/.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "money/decimal.h"
#include "state/records.h"

namespace ozlyn::detail {

inline constexpr std::size_t kTitleLimit = 80;

[[nodiscard]] ValidationIssue makeIssue(std::string_view field, std::string_view code,
                                        std::string_view message, Severity severity);

// The messages of a price or quantity above what eBay takes (kMaxPriceText, kMaxQuantity).
inline constexpr std::string_view kPriceTooHighMessage =
    "eBay does not accept a price above 99,999,999.99";
inline constexpr std::string_view kQuantityTooHighMessage =
    "eBay does not accept a quantity above 2,147,483,647";

// kMaxPriceText as a number.
[[nodiscard]] const Decimal& maxPrice();

void checkTitle(std::string_view title, std::vector<ValidationIssue>& issues);
void checkPrice(const std::optional<Decimal>& price, std::vector<ValidationIssue>& issues);
void checkQuantity(const std::optional<double>& quantity, std::vector<ValidationIssue>& issues);

}  // namespace ozlyn::detail
