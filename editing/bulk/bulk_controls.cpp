// The bulk dialog's kinds and what its controls mean: the heading and field path of a kind,
// and the price rule of the price controls.
#include <cmath>

#include "editing/bulk/bulk.h"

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

}  // namespace ozlyn
