// The revision-entry rules: what an upload file checks before it writes an entry (see
// validation.h). One issue at most per changed key; every issue is an error with a fix.
#include <algorithm>

#include "money/money.h"
#include "validation/detail/issues.h"
#include "validation/detail/value_reading.h"
#include "validation/validation.h"

namespace ozlyn {
namespace {

ValidationIssue entryIssue(std::string_view field, std::string_view code, std::string_view message,
                           std::string suggestedFix) {
  ValidationIssue issue = detail::makeIssue(field, code, message, Severity::error);
  issue.suggestedFix = std::move(suggestedFix);
  return issue;
}

std::string conditionIdList() {
  std::string list;
  for (int id : kConditionIds) {
    if (!list.empty()) list += ", ";
    list += std::to_string(id);
  }
  return list;
}

bool isConditionId(double number) {
  return detail::isWholeNumber(number) &&
         std::find(std::begin(kConditionIds), std::end(kConditionIds), number) !=
             std::end(kConditionIds);
}

std::optional<JsonValue> fieldValue(const JsonValue::Object& fields, std::string_view name) {
  for (const auto& [key, value] : fields) {
    if (key == name) return value;
  }
  return std::nullopt;
}

std::optional<ValidationIssue> checkChangedKey(std::string_view name,
                                               const std::optional<JsonValue>& value) {
  if (name == "price") {
    const std::optional<Decimal> price = detail::valuePrice(value);
    if (!price) {
      return entryIssue(name, "invalid-price", "Price must be a valid number",
                        "Enter a numeric price");
    }
    if (price->sign() <= 0) {
      return entryIssue(name, "zero-price", "Price must be greater than zero",
                        "Enter a price greater than $0.00");
    }
    if (*price > detail::maxPrice()) {
      return entryIssue(name, "price-too-high", detail::kPriceTooHighMessage,
                        "Enter a price of at most 99,999,999.99");
    }
  } else if (name == "condition") {
    const std::optional<double> id = detail::valueNumber(value);
    if (!id || !isConditionId(*id)) {
      return entryIssue(
          name, "invalid-condition-id",
          "ConditionID must be a valid eBay condition ID (e.g., " + conditionIdList() + ")",
          "Select a valid eBay condition");
    }
  } else if (name == "quantity") {
    const std::optional<double> quantity = detail::valueNumber(value);
    if (!quantity || !detail::isWholeNumber(*quantity) || *quantity < 0) {
      return entryIssue(name, "invalid-quantity", "Quantity must be a non-negative integer",
                        "Enter a non-negative whole number");
    }
    if (*quantity > kMaxQuantity) {
      return entryIssue(name, "quantity-too-high", detail::kQuantityTooHighMessage,
                        "Enter a quantity of at most 2,147,483,647");
    }
  } else if (name == "title") {
    const std::string title = detail::valueText(value);
    const std::size_t length = detail::utf16Length(title);
    if (length > detail::kTitleLimit) {
      return entryIssue(name, "title-too-long",
                        "Title exceeds 80 character limit (" + std::to_string(length) + " chars)",
                        std::string(detail::utf16Prefix(title, detail::kTitleLimit)));
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<ValidationIssue> validateRevisionEntry(std::string_view itemId,
                                                   std::span<const std::string> changedKeys,
                                                   const JsonValue::Object& fields) {
  std::vector<ValidationIssue> issues;
  if (itemId.empty()) {
    issues.push_back(entryIssue("itemId", "missing-item-id", "Marketplace item ID is required",
                                "Ensure the listing has a valid eBay ItemID"));
  }
  for (const std::string& name : changedKeys) {
    if (std::optional<ValidationIssue> issue = checkChangedKey(name, fieldValue(fields, name))) {
      issues.push_back(std::move(*issue));
    }
  }
  return issues;
}

}  // namespace ozlyn
