// One listing as the inventory screen needs it: the imported values search and filters look at,
// the effective values the cells show and the order uses, its changes and issues. Computed from
// the listing and its own staged changes alone; the index over all listings is inventory_index.h.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "state/records.h"
#include "state/text.h"

namespace ozlyn::inventory_detail {

// The plain fields of a listing that the table, the cards and the order read.
struct ListingValues {
  Text title;
  Text itemId;
  Text sku;
  Text price;
  double quantity = 0;
  Text currency;
  Text condition;
  Text category;  // empty when the listing has none
  Text status;
  Text localStatus;
  Text createdAt;
};

struct ListingEntry {
  Text id;
  ListingValues imported;
  ListingValues effective;
  std::optional<Text> webImage;          // the first web image of the imported photos
  std::string searchText;                // imported values, joined and lower-cased
  std::size_t ownFieldsLength = 0;       // of searchText: the part before the item specifics
  std::optional<double> effectivePrice;  // parsed; nothing when it does not parse
  std::string specSummary;               // of the effective listing
  std::size_t photoCount = 0;            // of the effective listing
  bool isDirty = false;
  std::size_t changeCount = 0;
  std::vector<std::string> changedFields;  // distinct paths, in staging order
  bool priceChanged = false;            // staged, and the effective price differs from the imported
  bool quantityChanged = false;         // the same for the quantity
  std::vector<ValidationIssue> issues;  // as validationOf gives them
  bool hasError = false;
  bool hasWarning = false;
};

// `changes` are the listing's own staged changes in list order.
[[nodiscard]] ListingEntry makeListingEntry(const Listing& listing,
                                            std::span<const Change* const> changes);

}  // namespace ozlyn::inventory_detail
