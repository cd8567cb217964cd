// The bulk dialog's kinds and what its controls mean: the heading and field path of a kind,
// the price rule of the price controls, and the quantity entry as a whole number.
#include <cmath>

#include "editing/bulk/bulk.h"
#include "money/number_text.h"

namespace ozlyn {

std::string_view bulkHeading(BulkKind kind) noexcept {
  return kind == BulkKind::price ? "Bulk edit prices" : "Bulk edit quantity";
}

std::string_view bulkFieldPath(BulkKind kind) noexcept {
  return kind == BulkKind::price ? "price" : "quantity";
}

PriceRule priceRuleOf(const BulkControls& controls) {
  PriceRule rule;
  rule.mode = controls.priceMode;
  rule.amount = controls.amount;
  rule.percent = std::isfinite(controls.percent) ? controls.percent : 0;
  return rule;
}

std::optional<double> bulkQuantityOf(std::string_view entry) {
  const std::optional<double> number = numberFromText(entry);
  if (!number || !std::isfinite(*number)) return std::nullopt;
  const double whole = std::floor(*number);
  if (whole < 0) return std::nullopt;
  return whole + 0.0;  // never a negative zero
}

}  // namespace ozlyn
