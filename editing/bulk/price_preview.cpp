// The price preview: each selected listing's new price under the rule, the rows that are
// skipped, and the statistics the price section shows.
#include <algorithm>
#include <cmath>

#include "editing/bulk/bulk.h"
#include "editing/bulk/detail/bulk_values.h"

namespace ozlyn {

BulkPreview previewBulkPrice(std::span<const BulkRow> rows, const PriceRule& rule) {
  BulkPreview preview;
  preview.kind = BulkKind::price;
  preview.rowCount = rows.size();
  preview.rows.reserve(rows.size());
  PricePreviewStats stats;
  std::vector<std::string> currentPrices;
  std::vector<std::string> newPrices;
  currentPrices.reserve(rows.size());
  newPrices.reserve(rows.size());
  Decimal valueBefore;
  Decimal valueAfter;

  for (const BulkRow& row : rows) {
    const std::optional<Decimal> current = detail::priceOf(row.price);
    const Decimal quantity = detail::quantityOf(row.quantity);
    // The value counts the price as shown, with two decimals.
    const Decimal currentValue = current ? current->roundToCents() * quantity : Decimal();
    currentPrices.push_back(textOfValue(row.price));
    valueBefore = valueBefore + currentValue;

    BulkPreviewRow shown{row.itemId, current ? current->toMoneyText() : "Not set", std::nullopt};
    if (std::optional<detail::NewPrice> next = detail::usableNewPrice(row.price, rule)) {
      valueAfter = valueAfter + next->amount * quantity;
      if (next->text != shown.before) ++preview.changeCount;
      newPrices.push_back(next->text);
      shown.after = std::move(next->text);
      ++stats.affected;
    } else {
      // Nothing is staged for a skipped row, so it keeps its value.
      valueAfter = valueAfter + currentValue;
      shown.skipped = true;
      ++stats.skipped;
    }
    preview.rows.push_back(std::move(shown));
  }

  stats.current = priceStats(currentPrices);
  stats.result = priceStats(newPrices);
  stats.inventoryBefore = valueBefore.toMoneyText();
  stats.inventoryAfter = valueAfter.toMoneyText();
  stats.inventoryDifference = (valueAfter - valueBefore).toMoneyText();
  preview.price = std::move(stats);
  return preview;
}

int affectedPercent(std::size_t affected, std::size_t total) noexcept {
  if (total == 0) return 0;
  const double share =
      std::round(100.0 * static_cast<double>(affected) / static_cast<double>(total));
  return std::max(2, static_cast<int>(share));
}

}  // namespace ozlyn
