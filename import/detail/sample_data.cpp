// The fixed sample export behind the demo workspace, and the listings, snapshots, import
// record and history entry the demo starts with.
#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>

#include "editing/history.h"
#include "import/detail/text.h"
#include "import/import.h"
#include "import/listing_export_columns.h"
#include "state/count_words.h"
#include "state/ids.h"
#include "state/state_document.h"

namespace ozlyn {
namespace {

struct SampleRow {
  const char* title;
  const char* itemId;
  const char* brand;
  const char* model;
  const char* storage;
  const char* color;
  const char* carrier;
  const char* price;
  const char* quantity;
  const char* condition;
  const char* conditionId;
  const char* lockStatus;
};

constexpr std::array<SampleRow, 16> kSampleRows{{
    {"Apple iPhone 13 Pro 256GB Graphite Unlocked", "13689312", "Apple", "iPhone 13 Pro", "256GB",
     "Graphite", "Unlocked", "399.99", "4", "Good", "1101", "GSM+CDMA & LTE"},
    {"Apple iPhone 12 128GB Blue Unlocked", "13689319", "Apple", "iPhone 12", "128GB", "Blue",
     "Unlocked", "249.99", "6", "Good", "1106", "GSM+CDMA & LTE"},
    {"Samsung Galaxy S22 256GB Phantom Black AT&T", "13689327", "Samsung", "Galaxy S22", "256GB",
     "Phantom Black", "AT&T", "229.99", "3", "Very Good", "9557", "GSM+CDMA & LTE"},
    {"Samsung Galaxy A54 128GB White Unlocked", "13689331", "Samsung", "Galaxy A54", "128GB",
     "Awesome White", "Unlocked", "179.99", "5", "Good", "6653", "GSM+CDMA & LTE"},
    {"Google Pixel 7 128GB Lemongrass Unlocked", "13689342", "Google", "Pixel 7", "128GB",
     "Lemongrass", "Unlocked", "219.99", "3", "Good", "5132", "GSM+CDMA & LTE"},
    {"OnePlus 10T 256GB Emerald Forest T-Mobile", "13689355", "OnePlus", "10T", "256GB",
     "Emerald Forest", "T-Mobile", "199.99", "2", "Very Good", "6656", "GSM+CDMA & LTE"},
    {"Apple iPhone 11 64GB Black Unlocked", "13689361", "Apple", "iPhone 11", "64GB", "Black",
     "Unlocked", "169.99", "8", "Good", "1105", "GSM+CDMA & LTE"},
    {"Samsung Galaxy S21 FE 128GB Lavender Verizon", "13689377", "Samsung", "Galaxy S21 FE",
     "128GB", "Lavender", "Verizon", "189.99", "4", "Good", "8559", "GSM+CDMA & LTE"},
    {"Google Pixel 6a 128GB Charcoal Unlocked", "13689384", "Google", "Pixel 6a", "128GB",
     "Charcoal", "Unlocked", "139.99", "7", "Good", "5134", "GSM+CDMA & LTE"},
    {"Motorola Moto G Stylus 128GB Blue Cricket", "13689398", "Motorola", "Moto G Stylus", "128GB",
     "Twilight Blue", "Cricket", "119.99", "5", "Good", "7164", "GSM"},
    {"Apple iPhone 14 128GB Midnight Unlocked", "13689404", "Apple", "iPhone 14", "128GB",
     "Midnight", "Unlocked", "429.99", "3", "Very Good", "1101", "GSM+CDMA & LTE"},
    {"Samsung Galaxy S23 128GB Cream Unlocked", "13689416", "Samsung", "Galaxy S23", "128GB",
     "Cream", "Unlocked", "389.99", "2", "Very Good", "9557", "GSM+CDMA & LTE"},
    {"Google Pixel 7 Pro 128GB Obsidian Verizon", "13689423", "Google", "Pixel 7 Pro", "128GB",
     "Obsidian", "Verizon", "319.99", "4", "Good", "5132", "GSM+CDMA & LTE"},
    {"Apple iPhone SE 3rd Gen 64GB Starlight Unlocked", "13689435", "Apple",
     "iPhone SE (3rd Generation)", "64GB", "Starlight", "Unlocked", "179.99", "6", "Good", "1105",
     "GSM+CDMA & LTE"},
    {"Samsung Galaxy Z Flip4 128GB Graphite T-Mobile", "13689448", "Samsung", "Galaxy Z Flip4",
     "128GB", "Graphite", "T-Mobile", "299.99", "2", "Good", "9557", "GSM+CDMA & LTE"},
    {"Google Pixel 8 128GB Hazel Unlocked", "13689459", "Google", "Pixel 8", "128GB", "Hazel",
     "Unlocked", "399.99", "3", "Very Good", "5132", "GSM+CDMA & LTE"},
}};

constexpr std::string_view kSampleFileName = "sample-listing-export.csv";

// "PH-" + the model without white space, upper-cased + "-" + the storage.
std::string sampleCustomLabel(const SampleRow& row) {
  std::string model;
  for (const char c : std::string_view(row.model)) {
    if (std::isspace(static_cast<unsigned char>(c)) == 0) model.push_back(c);
  }
  return "PH-" + import_detail::asciiUpper(model) + "-" + row.storage;
}

// The export's columns the sample fills; the rows below hold their cells in this order.
std::vector<std::string> sampleColumns() {
  constexpr std::array<std::string_view, 6> kLeftOut{"CategoryID", "Location",    "StartTime",
                                                     "EndTime",    "Description", "Currency"};
  std::vector<std::string> columns;
  for (const std::string_view column : kListingExportColumns) {
    if (std::find(kLeftOut.begin(), kLeftOut.end(), column) == kLeftOut.end()) {
      columns.emplace_back(column);
    }
  }
  return columns;
}

}  // namespace

ParsedTable sampleTable() {
  std::vector<std::string> columns = sampleColumns();
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 0; i < kSampleRows.size(); ++i) {
    const SampleRow& row = kSampleRows[i];
    rows.push_back({row.itemId,
                    row.title,
                    sampleCustomLabel(row),
                    row.price,
                    row.quantity,
                    row.condition,
                    row.conditionId,
                    "Cell Phones & Smartphones",
                    "",
                    "",
                    "Active",
                    "FixedPrice",
                    "Good 'Til Cancelled",
                    "2",
                    "USPS Priority Mail",
                    "0.00",
                    row.brand,
                    row.model,
                    row.storage,
                    row.color,
                    row.carrier,
                    row.lockStatus,
                    i % 3 == 0 ? "88%" : ""});
    assert(rows.back().size() == columns.size());
  }
  ParsedTable table = ParsedTable::fromRows(std::move(columns), rows);
  table.file.name = std::string(kSampleFileName);
  table.file.format = TableFormat::csv;
  return table;
}

DemoSeed buildDemoSeed() {
  const ParsedTable table = sampleTable();
  const MappingProposal proposal = detectMapping(table.columns());
  BuildResult built = buildListings(table, proposal.mapping, kImportSource, "demo-seed");
  DemoSeed seed;
  if (built.listings.empty()) return seed;

  std::vector<std::string> ids;
  for (Listing& listing : built.listings) {
    listing.workspaceId = "demo";
    seed.snapshots.push_back(makeSnapshot(listing));
    ids.push_back(listing.id.str());
  }
  const std::string now = nowIso();
  const auto count = static_cast<std::int64_t>(built.listings.size());

  ImportRecord record;
  record.id = makeId("imp");
  record.fileName = std::string(kSampleFileName);
  record.format = "csv";
  record.columns = describeColumns(table);
  record.mapping = proposal.mapping;
  record.diagnostics = built.diagnostics;
  record.importedCount = count;
  record.createdAt = now;
  record.source = "file";
  record.autoMapped = true;
  record.table = table;
  record.fileSize = 16;
  record.status = "completed";
  record.workspace = "demo";
  seed.importRecord = std::move(record);

  HistoryEntry entry = makeHistoryEntry(
      HistoryKind::import, "Opened " + countNoun(count, "sample listing", "sample listings"),
      "Sample data is disposable and never saved with your inventory", std::move(ids),
      JsonValue::Object{{"rows", JsonValue(built.diagnostics.totalRows)},
                        {"imported", JsonValue(count)},
                        {"workspace", JsonValue("demo")}});
  entry.createdAt = now;
  seed.historyEntry = std::move(entry);
  seed.listings = std::move(built.listings);
  return seed;
}

}  // namespace ozlyn
