// Fully filled and minimal records shared by the state tests.
#pragma once

#include "state/json_codec.h"
#include "state/records.h"

namespace ozlyn::testing {

// withFix chooses between the two forms of the issue, with suggestedFix set or left as
// std::nullopt, so tests cover the optional both present and absent.
inline ValidationIssue sampleIssue(bool withFix) {
  ValidationIssue issue{"title", "title-too-long", "Title exceeds 80 character limit (81 chars)",
                        Severity::error, std::nullopt};
  if (withFix) issue.suggestedFix = "Shorter title";
  return issue;
}

// Sets every field, optional ones included, so a round trip through the writer and reader touches
// every member. The title holds a quote, backslash, slash, newline, tab and a non-ASCII letter,
// each of which needs escaping or UTF-8 handling in JSON.
inline Listing fullListing() {
  Listing listing;
  listing.id = "ls_1";
  listing.workspaceId = "real";
  listing.itemId = "1234567890";
  listing.sku = "PH-1";
  listing.title = "Apple iPhone 13 \"Pro\" 256GB \u00e9 \\ / \n tab\t";
  listing.description = "<p>desc</p>";
  listing.price = "399.99";
  listing.quantity = 4;
  listing.currency = "USD";
  listing.condition = "Good";
  listing.conditionId = 1101;
  listing.categoryName = "Cell Phones";
  listing.categoryId = "9355";
  listing.brand = "Apple";
  listing.model = "iPhone 13 Pro";
  listing.color = "Graphite";
  listing.storage = "256GB";
  listing.carrier = "Unlocked";
  listing.images = ImmutableList<Text>({"https://i.example/1.jpg", "https://i.example/2.jpg"});
  // device is stored as a JSON value built with toJson from a DeviceRecord, not as a typed record.
  listing.device = toJson(
      DeviceRecord{"Apple", "iPhone 13 Pro", "256GB", "Graphite", "Unlocked", true, "88%", "Good"});
  listing.shipping = ShippingRecord{"USPS Priority Mail", "0.00", 2, true};
  listing.itemSpecifics = StringMap({{"Brand", "Apple"}, {"Storage Capacity", "256GB"}});
  listing.status = "active";
  listing.localStatus = "ok";
  listing.marketplace = MarketplaceRecord{
      "ebay:file",  "https://www.ebay.com/itm/1",       "Austin", "FixedPrice", "GTC", "2026-01-01",
      "2026-02-01", StringMap({{"Listing site", "US"}})};
  // productMetadata.conditionId repeats the listing's conditionId of 1101.
  listing.productMetadata.conditionId = 1101;
  listing.rawSourceData = StringMap({{"ItemID", "1234567890"}, {"Title", "x"}});
  listing.originalHeaders = ImmutableList<std::string>({"ItemID", "Title"});
  listing.importSource = "ebay:file";
  listing.importJobId = "imp_1";
  listing.createdAt = "2026-03-15T14:30:00.000Z";
  listing.updatedAt = "2026-03-15T14:30:00.000Z";
  listing.validationState = "pending";
  // One issue has no suggested fix and the other has one, so a single list covers both shapes.
  listing.validationIssues = {sampleIssue(false), sampleIssue(true)};
  listing.result = ListingResult{"ls_1",  "1234567890",
                                 "PH-1",  "success",
                                 "Done",  "report.csv:1234567890",
                                 "imp_r", "2026-03-16T00:00:00.000Z"};
  listing.conditionDescription = "Light wear";
  return listing;
}

// Only the fields every listing has: every optional field absent.
inline Listing minimalListing() {
  Listing listing;
  listing.id = "ls_2";
  listing.itemId = "42";
  listing.title = "Untitled listing";
  listing.price = "1.00";
  listing.quantity = 1;
  return listing;
}

// The plain form changes a price from one string to another. The bulk form adds a bulk source,
// removes before entirely and makes after an array holding a number, null and a boolean, which
// covers an absent value and a value that is not text.
inline Change sampleChange(bool bulk) {
  Change change;
  change.id = "chg_1";
  change.listingId = "ls_1";
  change.field = "price";
  change.before = JsonValue("10.00");
  change.after = JsonValue("12.50");
  if (bulk) {
    change.source = ChangeSource{ChangeSourceKind::bulk, "bulk_1", "op_1"};
    change.before.reset();
    change.after = JsonValue(JsonValue::Array{JsonValue(1), JsonValue(nullptr), JsonValue(true)});
  }
  change.createdAt = "2026-03-15T14:30:00.000Z";
  change.validation = FieldVerdict{VerdictStatus::warning, {sampleIssue(false)}};
  return change;
}

// withExisting sets existingCount to 0, a zero that must stay distinct from an absent count.
inline ImportRecord sampleImport(bool withExisting) {
  ImportRecord record;
  record.id = "imp_1";
  record.fileName = "export.csv";
  record.format = "csv";
  record.columns = {ColumnDescriptor{"ItemID", "ItemID", {"1", "2"}, "number", false}};
  record.mapping.itemId = "ItemID";
  record.mapping.images = {"PictureURL"};
  record.mapping.itemSpecs = {"ItemSpecifics:Brand"};
  record.diagnostics = ImportDiagnostics{3, 1, 0, 1, {"Row 3: price could not be read"}};
  record.importedCount = 2;
  if (withExisting) record.existingCount = 0;
  record.createdAt = "2026-03-15T14:30:00.000Z";
  // The second and third rows have fewer cells than the three headers, so short rows are part of
  // the sample.
  record.table =
      ParsedTable::fromRows({"ItemID", "Title", "Price"}, {{"1", "A", "1.00"}, {"2", "B"}, {"3"}});
  record.table.file = TableFile{"export.csv", TableFormat::csv};
  record.fileSize = 3;
  record.status = "completed";
  record.workspace = "real";
  return record;
}

// description is optional; when present it holds a non-ASCII middle dot.
inline HistoryEntry sampleHistory(bool withDescription) {
  HistoryEntry entry{
      "hist_1",
      HistoryKind::import,
      "Imported 2 listings from export.csv",
      std::nullopt,
      "2026-03-15T14:30:00.000Z",
      {"ls_1", "ls_2"},
      JsonValue(JsonValue::Object{{"rows", JsonValue(3)}, {"workspace", JsonValue("real")}})};
  if (withDescription) entry.description = "3 rows scanned \u00B7 1 skipped";
  return entry;
}

// The entry carries a plain change and an issue with a fix, and ls_9 appears among excluded ids
// without any entry of its own.
inline Revision sampleRevision() {
  Revision revision;
  revision.id = "rev_1";
  revision.createdAt = "2026-03-15T14:30:00.000Z";
  revision.format = "ebay-file-exchange";
  revision.fileContent = "Action,ItemID\r\nRevise,1\r\n";
  revision.fileName = "revise.csv";
  revision.entries = ImmutableList<RevisionEntry>({RevisionEntry{
      "ls_1", "1", "PH-1", "Phone", {sampleChange(false)}, {sampleIssue(true)}, false}});
  revision.listingCount = 1;
  revision.changeCount = 1;
  revision.excludedListingIds = {"ls_9"};
  revision.overallIssues = {sampleIssue(false)};
  return revision;
}

}  // namespace ozlyn::testing
