// The Seller Hub "price & quantity" revise file (layout in export.h). Only price and quantity
// changes travel in it; an entry without either is not written.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "export/detail/csv_fields.h"
#include "export/detail/entry_check.h"
#include "export/export.h"
#include "state/listing_fields.h"

namespace ozlyn {
namespace {

constexpr std::string_view kInfoLine =
    "#INFO,Version=1.0.0,Template= eBay-active-revise-price-quantity-download_US,,,,,,,,,";

constexpr std::array<std::string_view, 12> kColumns{
    "Action",       "Category name",        "Item number",
    "Title",        "Listing site",         "Currency",
    "Start price",  "Buy It Now price",     "Available quantity",
    "Relationship", "Relationship details", "Custom label (SKU)",
};

constexpr std::string_view kLineBreak = "\r\n";

// The staged value of `key`; absent when the latest change removed it.
FieldValue stagedValue(const RevisionFileEntry& entry, std::string_view key) {
  for (const auto& [name, value] : entry.fields) {
    if (name == key) return value;
  }
  return std::nullopt;
}

// eBay reads the quantity column as an integer. The entry rules let only a whole number from 0
// to the largest quantity eBay takes reach this far, however it was staged ("1e3", " 7 ",
// 1000.0), so it is written in plain digits, never in exponent notation.
std::string quantityText(const FieldValue& value) {
  return std::to_string(static_cast<std::int64_t>(numberOfValue(value)));
}

std::string_view orDefault(std::string_view value, std::string_view fallback) {
  return value.empty() ? fallback : value;
}

void appendRow(std::string& out, const RevisionFileEntry& entry, std::string_view startPrice,
               std::string_view quantity) {
  const std::array<std::string_view, 12> values{
      "Revise",
      entry.categoryName ? entry.categoryName->view() : std::string_view(),
      entry.itemId,
      entry.title,
      orDefault(entry.listingSite, "US"),
      orDefault(entry.currency ? entry.currency->view() : std::string_view(), "USD"),
      startPrice,
      {},
      quantity,
      {},
      {},
      entry.sku,
  };
  out += kLineBreak;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ',';
    detail::appendCsvDataField(out, values[i]);
  }
}

}  // namespace

RevisionArtifact generateSellerHubCsv(std::span<const RevisionFileEntry> entries,
                                      std::chrono::system_clock::time_point now) {
  RevisionArtifact artifact;
  artifact.format = std::string(kSellerHubFormat);
  artifact.fileName = revisionFileName("csv", now);

  std::string& out = artifact.content;
  out.reserve(256 + entries.size() * 160);
  out += kInfoLine;
  out += kLineBreak;
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    if (i > 0) out += ',';
    detail::appendCsvHeaderField(out, kColumns[i]);
  }

  std::unordered_set<std::string_view> writtenItemIds;
  for (const RevisionFileEntry& entry : entries) {
    if (std::optional<OmittedListing> omitted = detail::omissionOf(entry)) {
      artifact.hasBlockingErrors = true;
      artifact.omitted.push_back(std::move(*omitted));
      continue;
    }
    std::optional<std::string> startPrice;
    std::optional<std::string> quantity;
    for (const std::string& key : entry.changedKeys) {
      if (key == "price") {
        startPrice = textOfValue(stagedValue(entry, key));
      } else if (key == "quantity") {
        quantity = quantityText(stagedValue(entry, key));
      } else {
        continue;
      }
      ++artifact.changeCount;
    }
    if (!startPrice && !quantity) continue;
    appendRow(out, entry, startPrice.value_or(""), quantity.value_or(""));
    writtenItemIds.insert(entry.itemId.view());
  }
  artifact.listingCount = static_cast<std::int64_t>(writtenItemIds.size());
  return artifact;
}

}  // namespace ozlyn
