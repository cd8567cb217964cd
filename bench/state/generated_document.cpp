// Builds listings the way an import of a 29-column File Exchange export would.
#include "bench/state/generated_document.h"

#include <string>
#include <vector>

#include "import/listing_export_columns.h"
#include "state/ids.h"
#include "state/json_codec.h"
#include "state/state_document.h"

namespace ozlyn::bench {
namespace {

const std::vector<std::string>& columnNames() {
  static const std::vector<std::string> names(kListingExportColumns.begin(),
                                              kListingExportColumns.end());
  return names;
}

std::vector<std::string> rowCells(std::size_t i) {
  const std::string n = std::to_string(i);
  return {"1368" + n,
          "Apple iPhone 13 Pro 256GB Graphite Unlocked Excellent Condition #" + n,
          "PH-IPHONE13PRO-" + n,
          std::to_string(100 + i % 900) + ".99",
          std::to_string(i % 17),
          "Good",
          "1101",
          "Cell Phones & Smartphones",
          "9355",
          "https://i.ebayimg.com/images/g/" + n + "/s-l1600.jpg",
          "https://i.ebayimg.com/images/g/" + n + "/s-l500.jpg",
          "Active",
          "FixedPrice",
          "Good 'Til Cancelled",
          "2",
          "USPS Priority Mail",
          "0.00",
          "Austin, TX",
          "2026-01-0" + std::to_string(1 + i % 9) + "T10:00:00.000Z",
          "",
          "<p>Fully tested, battery replaced, ships in original box. Item " + n +
              " includes charger and case. No returns on opened accessories.</p>",
          "Apple",
          "iPhone 13 Pro",
          "256GB",
          "Graphite",
          "Unlocked",
          "GSM+CDMA & LTE",
          "88%",
          "USD"};
}

// The values an import stores once and shares between its listings (texts repeated down a
// column, equal devices, the import's stamp and names), made once here the same way.
struct SharedImportValues {
  Text importedAt = nowIso();
  Text source = "ebay:file";
  Text category = "Cell Phones & Smartphones";
  Text model = "iPhone 13 Pro";
  Text color = "Graphite";
  Text carrier = "Unlocked";
  Text sellFormat = "FixedPrice";
  Text duration = "Good 'Til Cancelled";
  Text location = "Austin, TX";
  std::vector<Text> startTimes;
  JsonValue device = toJson(
      DeviceRecord{"Apple", "iPhone 13 Pro", "256GB", "Graphite", "Unlocked", true, "88%", "Good"});
  ShippingRecord shipping{"USPS Priority Mail", "0.00", 2, true};
  StringMap itemSpecifics{
      {"Brand", "Apple"},       {"Model", "iPhone 13 Pro"}, {"Storage Capacity", "256GB"},
      {"Color", "Graphite"},    {"Carrier", "Unlocked"},    {"Lock Status", "GSM+CDMA & LTE"},
      {"Battery Health", "88%"}};
  ImmutableList<std::string> headers{columnNames()};  // one list per import

  SharedImportValues() {
    for (int day = 1; day <= 9; ++day) {
      startTimes.emplace_back("2026-01-0" + std::to_string(day) + "T10:00:00.000Z");
    }
  }
};

}  // namespace

Listing importedListing(std::size_t row, const std::string& importId) {
  static const SharedImportValues shared;
  const std::vector<std::string>& columns = columnNames();
  const std::vector<std::string> cells = rowCells(row);
  std::vector<StringMap::Entry> raw;
  for (std::size_t c = 0; c < columns.size(); ++c) raw.emplace_back(columns[c], cells[c]);
  Listing listing;
  listing.id = makeId("ls");
  listing.workspaceId = "real";
  listing.itemId = cells[0];
  listing.sku = cells[2];
  listing.title = cells[1];
  listing.description = cells[20];
  listing.price = cells[3];
  listing.quantity = static_cast<double>(row % 17);
  listing.condition = "Good";
  listing.conditionId = 1101;
  listing.categoryName = shared.category;
  listing.categoryId = cells[8];
  listing.brand = "Apple";
  listing.model = shared.model;
  listing.color = shared.color;
  listing.storage = "256GB";
  listing.carrier = shared.carrier;
  listing.images = ImmutableList<Text>({cells[9], cells[10]});
  listing.device = shared.device;
  listing.shipping = shared.shipping;
  listing.itemSpecifics = shared.itemSpecifics;
  listing.status = "active";
  listing.localStatus = "ok";
  listing.marketplace.id = shared.source;
  listing.marketplace.location = shared.location;
  listing.marketplace.sellFormat = shared.sellFormat;
  listing.marketplace.duration = shared.duration;
  listing.marketplace.startTime = shared.startTimes[row % 9];
  listing.marketplace.raw = StringMap({{"CategoryID", cells[8]}});
  listing.productMetadata.conditionId = 1101;
  listing.rawSourceData = StringMap(raw);
  listing.originalHeaders = shared.headers;
  listing.importSource = shared.source;
  listing.importJobId = importId;
  listing.createdAt = shared.importedAt;
  listing.updatedAt = shared.importedAt;
  listing.validationState = "pending";
  return listing;
}

StateDocument generatedDocument(std::size_t listingCount) {
  const std::vector<std::string>& columns = columnNames();
  ParsedTable table(columns);
  std::vector<Listing> listings;
  std::vector<ListingSnapshot> snapshots;
  listings.reserve(listingCount);
  snapshots.reserve(listingCount);
  const std::string importId = makeId("imp");
  for (std::size_t i = 0; i < listingCount; ++i) {
    for (const std::string& cell : rowCells(i)) table.appendCell(cell);
    table.finishRow();
    Listing listing = importedListing(i, importId);
    snapshots.push_back(makeSnapshot(listing));
    listings.push_back(std::move(listing));
  }
  table.file = TableFile{"export.csv", TableFormat::csv};
  ImportRecord record;
  record.id = importId;
  record.fileName = "export.csv";
  record.format = "csv";
  record.importedCount = static_cast<std::int64_t>(listingCount);
  record.existingCount = 0;
  record.createdAt = nowIso();
  record.fileSize = static_cast<std::int64_t>(listingCount);
  record.status = "completed";
  record.workspace = "real";
  record.table = std::move(table);

  StateDocument document = emptyState();
  document.schemaVersion = kCurrentSchemaVersion;
  document.workspace.listings = ImmutableList<Listing>(std::move(listings));
  document.workspace.snapshots = ImmutableList<ListingSnapshot>(std::move(snapshots));
  document.workspace.imports = ImmutableList<ImportRecord>({std::move(record)});
  return document;
}

Workspace workspaceWithPriceChanges(std::size_t count) {
  std::vector<Listing> listings;
  listings.reserve(count);
  for (std::size_t i = 0; i < count; ++i) listings.push_back(bench::importedListing(i, "imp_1"));
  std::vector<Change> changes(count);
  for (std::size_t i = 0; i < count; ++i) {
    changes[i].id = "chg_" + std::to_string(i) + "-0000-4000-8000-000000000000";
    changes[i].listingId = listings[i].id.str();
    changes[i].field = "price";
    changes[i].before = JsonValue(listings[i].price.str());
    changes[i].after = JsonValue("219.99");
    changes[i].createdAt = "2026-03-15T14:30:00.000Z";
  }
  Workspace workspace;
  workspace.listings = ImmutableList<Listing>(std::move(listings));
  workspace.changes = ImmutableList<Change>(std::move(changes));
  return workspace;
}

}  // namespace ozlyn::bench
