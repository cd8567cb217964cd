// Small records for the export tests: listings, staged changes and generator entries with only
// the fields a case is about set, and the fixed time the files are generated at.
#pragma once

#include <chrono>
#include <initializer_list>
#include <string>
#include <utility>

#include "export/export.h"

namespace ozlyn::test_support {

using namespace std::chrono;

// 2026-03-15T14:30:00.000Z
inline const system_clock::time_point kGeneratedAt = sys_days{2026y / March / 15} + 14h + 30min;

inline Listing listingWith(std::string id, std::string itemId, std::string title,
                           std::string price = "10.00", double quantity = 1) {
  Listing listing;
  listing.id = id;
  listing.itemId = itemId;
  listing.sku = "SKU-" + id;
  listing.title = title;
  listing.price = price;
  listing.quantity = quantity;
  return listing;
}

inline Change changeOf(std::string listingId, std::string field, FieldValue after,
                       std::string createdAt = "2026-03-15T10:00:00.000Z") {
  Change change;
  change.id = "chg_" + listingId + "_" + field + "_" + createdAt;
  change.listingId = std::move(listingId);
  change.field = std::move(field);
  change.after = std::move(after);
  change.createdAt = std::move(createdAt);
  return change;
}

// An entry with valid listing issues (none) and the given staged values, keys in that order.
inline RevisionFileEntry entryWith(std::string itemId,
                                   std::initializer_list<JsonValue::Member> staged) {
  RevisionFileEntry entry;
  entry.listingId = "ls_" + itemId;
  entry.itemId = std::move(itemId);
  entry.sku = "SKU";
  entry.title = "Apple iPhone 13 128GB";
  for (const auto& [field, value] : staged) {
    entry.changedKeys.push_back(field);
    entry.fields.emplace_back(field, value);
  }
  return entry;
}

}  // namespace ozlyn::test_support
