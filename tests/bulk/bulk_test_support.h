// Small selections for the bulk tests: rows as the dialog sees them, and listings to build
// workspaces from.
#pragma once

#include <string>
#include <vector>

#include "editing/bulk/bulk.h"

namespace ozlyn::bulk_test {

inline BulkRow row(std::string id, FieldValue price, FieldValue quantity = JsonValue(1)) {
  return BulkRow{"ls_" + id, "item" + id, std::move(price), std::move(quantity)};
}

inline Listing listing(std::string id, std::string price, double quantity = 1) {
  Listing made;
  made.id = "ls_" + id;
  made.itemId = "item" + id;
  made.title = "Listing " + id;
  made.price = price;
  made.quantity = quantity;
  return made;
}

inline BulkControls priceControls(PriceMode mode, std::string amount = {}, double percent = 10) {
  BulkControls controls;
  controls.priceMode = mode;
  controls.amount = std::move(amount);
  controls.percent = percent;
  return controls;
}

inline BulkControls quantityControls(std::string entry) {
  BulkControls controls;
  controls.quantity = std::move(entry);
  return controls;
}

}  // namespace ozlyn::bulk_test
