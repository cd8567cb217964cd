// The checks shared by the field rules and the listing rules (see issues.h).
#include "validation/detail/issues.h"

#include "money/white_space.h"
#include "validation/detail/value_reading.h"
#include "validation/validation.h"

namespace ozlyn::detail {

ValidationIssue makeIssue(std::string_view field, std::string_view code, std::string_view message,
                          Severity severity) {
  ValidationIssue issue;
  issue.field = std::string(field);
  issue.code = std::string(code);
  issue.message = std::string(message);
  issue.severity = severity;
  return issue;
}

// A UTF-16 unit takes one to three UTF-8 bytes (a surrogate pair takes four), so byte counts
// settle most titles without decoding them.
bool isShorterThan(std::string_view text, std::size_t units) noexcept {
  return text.size() < 3 * units && utf16Length(text) < units;
}

bool isLongerThan(std::string_view text, std::size_t units) noexcept {
  return text.size() > units && utf16Length(text) > units;
}

void checkTitle(std::string_view title, std::vector<ValidationIssue>& issues) {
  const std::string_view trimmed = trimWhiteSpace(title);
  if (trimmed.empty()) {
    issues.push_back(makeIssue("title", "title-required", "Title is required", Severity::error));
  } else if (isShorterThan(trimmed, 3)) {
    issues.push_back(makeIssue("title", "title-short", "Title is very short", Severity::warning));
  }
  // Measured untrimmed: eBay counts the spaces too.
  if (isLongerThan(title, kTitleLimit)) {
    issues.push_back(makeIssue("title", "title-long", "eBay titles are limited to 80 characters",
                               Severity::error));
  }
}

const Decimal& maxPrice() {
  static const Decimal max = *Decimal::fromText(kMaxPriceText);
  return max;
}

void checkPrice(const std::optional<Decimal>& price, std::vector<ValidationIssue>& issues) {
  if (!price) {
    issues.push_back(
        makeIssue("price", "price-invalid", "Price is not a valid number", Severity::error));
  } else if (price->sign() <= 0) {
    issues.push_back(
        makeIssue("price", "price-zero", "Price must be greater than zero", Severity::error));
  } else if (*price > maxPrice()) {
    issues.push_back(makeIssue("price", "price-too-high", kPriceTooHighMessage, Severity::error));
  }
}

void checkQuantity(const std::optional<double>& quantity, std::vector<ValidationIssue>& issues) {
  if (!quantity || !isWholeNumber(*quantity) || *quantity < 0) {
    issues.push_back(makeIssue("quantity", "quantity-invalid",
                               "Quantity must be a non-negative whole number", Severity::error));
  } else if (*quantity > kMaxQuantity) {
    issues.push_back(
        makeIssue("quantity", "quantity-too-high", kQuantityTooHighMessage, Severity::error));
  }
}

}  // namespace ozlyn::detail
