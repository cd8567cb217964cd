// The quantity preview: the entry's whole number for every selected listing, and the quantity
// they all share when they share one.
#include "editing/bulk/bulk.h"
#include "money/number_text.h"

namespace ozlyn {
namespace {

// The quantity every row holds, as its text; nothing for no rows or differing quantities.
std::optional<std::string> commonQuantityOf(std::span<const BulkRow> rows) {
  if (rows.empty()) return std::nullopt;
  const double first = numberOfValue(rows.front().quantity);
  for (const BulkRow& row : rows) {
    if (!(numberOfValue(row.quantity) == first)) return std::nullopt;  // NaN never matches
  }
  return shortestNumberText(first);
}

}  // namespace

BulkPreview previewBulkQuantity(std::span<const BulkRow> rows, std::string_view entry) {
  BulkPreview preview;
  preview.kind = BulkKind::quantity;
  preview.rowCount = rows.size();
  preview.commonQuantity = commonQuantityOf(rows);
  const std::optional<double> next = typedWholeNumber(entry);
  preview.quantityEntryValid = next.has_value();
  preview.rows.reserve(rows.size());
  for (const BulkRow& row : rows) {
    BulkPreviewRow shown{row.itemId, textOfValue(row.quantity), std::nullopt};
    if (next && numberOfValue(row.quantity) != *next) {
      shown.after = shortestNumberText(*next);
      if (*shown.after != shown.before) ++preview.changeCount;
    }
    preview.rows.push_back(std::move(shown));
  }
  return preview;
}

BulkPreview previewBulk(BulkKind kind, std::span<const BulkRow> rows,
                        const BulkControls& controls) {
  return kind == BulkKind::price ? previewBulkPrice(rows, priceRuleOf(controls))
                                 : previewBulkQuantity(rows, controls.quantity);
}

}  // namespace ozlyn
