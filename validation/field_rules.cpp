// The field rules: the verdict on one staged value (see validation.h). Listing rules and
// revision-entry rules are in their own files.
#include <algorithm>
#include <unordered_set>

#include "money/money.h"
#include "money/white_space.h"
#include "state/web_address.h"
#include "validation/detail/issues.h"
#include "validation/detail/value_reading.h"
#include "validation/validation.h"

namespace ozlyn {
namespace {

using detail::makeIssue;

bool isPhotoUrl(const JsonValue& entry) {
  return entry.isString() && isPhotoAddress(entry.asString());
}

void checkImages(const std::optional<JsonValue>& value, std::vector<ValidationIssue>& issues) {
  if (!value || !value->isArray()) return;  // not a list: the empty list
  const JsonValue::Array& entries = value->asArray();
  if (entries.size() > kMaxListingPhotos) {
    issues.push_back(makeIssue("images", "images-limit", "eBay allows up to 24 photos per listing",
                               Severity::error));
  }
  if (!std::all_of(entries.begin(), entries.end(), isPhotoUrl)) {
    issues.push_back(makeIssue("images", "images-invalid-url",
                               "Each photo must be a full URL starting with http:// or https://",
                               Severity::error));
  }
  std::unordered_set<std::string_view> seen;
  for (const JsonValue& entry : entries) {
    if (entry.isString() && !seen.insert(entry.asString()).second) {
      issues.push_back(
          makeIssue("images", "images-duplicate", "Remove duplicate photo URLs", Severity::error));
      break;
    }
  }
}

VerdictStatus statusOf(const std::vector<ValidationIssue>& issues) {
  if (hasBlockingIssue(issues)) return VerdictStatus::error;
  const bool anyWarning = std::any_of(issues.begin(), issues.end(), [](const ValidationIssue& i) {
    return i.severity == Severity::warning;
  });
  return anyWarning ? VerdictStatus::warning : VerdictStatus::valid;
}

}  // namespace

FieldVerdict validateField(std::string_view /*listingId*/, std::string_view field,
                           const std::optional<JsonValue>& value) {
  std::vector<ValidationIssue> issues;
  if (field == "title") {
    detail::checkTitle(detail::valueText(value), issues);
  } else if (field == "price") {
    detail::checkPrice(detail::valuePrice(value), issues);
  } else if (field == "quantity") {
    detail::checkQuantity(detail::valueNumber(value), issues);
  } else if (field == "shippingCost") {
    const std::optional<Decimal> cost = detail::valuePrice(value);
    if (cost && cost->isNegative()) {
      issues.push_back(makeIssue("shippingCost", "shipping-negative",
                                 "Shipping cost cannot be negative", Severity::error));
    }
  } else if (field == "sku") {
    if (trimWhiteSpace(detail::valueText(value)).empty()) {
      issues.push_back(makeIssue("sku", "sku-empty", "SKU is empty", Severity::warning));
    }
  } else if (field == "images") {
    checkImages(value, issues);
  }
  FieldVerdict verdict;
  verdict.status = statusOf(issues);
  verdict.issues = std::move(issues);
  return verdict;
}

FieldVerdict validateChange(const Change& change) {
  return validateField(change.listingId, change.field, change.after);
}

bool hasBlockingIssue(std::span<const ValidationIssue> issues) noexcept {
  return std::any_of(issues.begin(), issues.end(), [](const ValidationIssue& issue) {
    return issue.severity == Severity::error;
  });
}

}  // namespace ozlyn
