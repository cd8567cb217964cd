// What a press of Apply does: the items to stage, and whether to stage them now, warn first, or
// say that nothing would change. The toasts' texts are here; drawing them is the interface's.
#include <cctype>

#include "editing/bulk/bulk.h"
#include "editing/bulk/detail/bulk_values.h"
#include "state/count_words.h"

namespace ozlyn {
namespace {

std::vector<BulkItem> priceItems(std::span<const BulkRow> rows, const PriceRule& rule) {
  std::vector<BulkItem> items;
  for (const BulkRow& row : rows) {
    std::optional<detail::NewPrice> next = detail::usableNewPrice(row.price, rule);
    if (!next || next->text == textOfValue(row.price)) continue;
    // Rows whose price yields no usable result are dropped, and so are rows whose new money text
    // equals textOfValue of the current price. The comparison is by text, so a result that reads
    // exactly like the stored value stages nothing. The `before` keeps the row's value as stored
    // and the `after` is the result as a JSON string.
    items.push_back(BulkItem{row.listingId, "price", row.price, JsonValue(std::move(next->text))});
  }
  return items;
}

std::vector<BulkItem> quantityItems(std::span<const BulkRow> rows, double quantity) {
  std::vector<BulkItem> items;
  for (const BulkRow& row : rows) {
    // Exact numeric equality through numberOfValue; a row already holding the entry's number
    // stages nothing.
    if (numberOfValue(row.quantity) == quantity) continue;
    items.push_back(BulkItem{row.listingId, "quantity", row.quantity, JsonValue(quantity)});
  }
  return items;
}

std::string confirmMessage(std::size_t values, std::size_t listings) {
  return "This will affect " + countNoun(values, "value", "values") + " across " +
         countNoun(listings, "listing", "listings") + ". Press Apply once more to confirm.";
}

std::string operationDescription(std::size_t values, std::size_t listings) {
  return countNoun(values, "value", "values") + " changed across " +
         countNoun(listings, "listing", "listings");
}

}  // namespace

std::vector<BulkItem> bulkItemsOf(BulkKind kind, std::span<const BulkRow> rows,
                                  const BulkControls& controls) {
  if (kind == BulkKind::price) return priceItems(rows, priceRuleOf(controls));
  // typedWholeNumber gives nothing for an unusable entry, and then no quantity row is staged at
  // all.
  const std::optional<double> quantity = typedWholeNumber(controls.quantity);
  return quantity ? quantityItems(rows, *quantity) : std::vector<BulkItem>{};
}

BulkApplyPlan planBulkApply(BulkKind kind, std::span<const BulkRow> rows,
                            const BulkControls& controls, bool confirmed) {
  BulkApplyPlan plan;
  // Checked before building items: otherwise an invalid entry would yield no items and be reported
  // as "nothing changed" instead of as an error.
  if (kind == BulkKind::quantity && !typedWholeNumber(controls.quantity)) {
    plan.step = BulkApplyStep::invalidQuantity;
    plan.message = kInvalidQuantityMessage;
    return plan;
  }
  std::vector<BulkItem> items = bulkItemsOf(kind, rows, controls);
  if (items.empty()) {
    plan.step = BulkApplyStep::nothingChanged;
    plan.message = kNothingChangedMessage;
    return plan;
  }
  // The threshold counts selected rows, not items. With 51 rows of which 3 change, Apply still
  // asks for confirmation, while exactly 50 rows commit at once. Coming after the empty check, it
  // never warns when nothing would be staged.
  if (rows.size() > kConfirmAbove && !confirmed) {
    plan.step = BulkApplyStep::confirm;
    plan.message = confirmMessage(items.size(), rows.size());
    return plan;
  }
  plan.step = BulkApplyStep::commit;
  // Kind name, heading as label, and a description such as "3 values changed across 51 listings"
  // (items, then rows).
  plan.operation =
      BulkOperationDescription{std::string(enumName(kind)), std::string(bulkHeading(kind)),
                               operationDescription(items.size(), rows.size())};
  plan.items = std::move(items);
  return plan;
}

std::string appliedMessage(std::string_view label, std::size_t listingCount) {
  std::string lower(label);
  // Byte-wise lowercasing through unsigned char, so a negative char never reaches std::tolower.
  // "Bulk edit prices" becomes "bulk edit prices".
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "Applied " + lower + " across " + countNoun(listingCount, "listing", "listings");
}

}  // namespace ozlyn
