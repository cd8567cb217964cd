// The records of the state document, fields in their written order. Plain data: behaviour lives
// in the functions of state_document.h, the codec in json_codec.h and the editing/ folder.
// Optional fields are std::optional and are left out of the JSON when unset. Listings and
// snapshots hold their texts as Text, so copying one (an effective listing) allocates nothing.
// Every record ends with `stored`: what its stored form held that the fields cannot express,
// written back with it (stored_members.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/enum_names.h"
#include "state/immutable_list.h"
#include "state/json_value.h"
#include "state/parsed_table.h"  // kept whole in an ImportRecord
#include "state/stored_members.h"
#include "state/string_map.h"
#include "state/text.h"

namespace ozlyn {

// One finding of the validation rules.
struct ValidationIssue {
  std::string field;
  std::string code;
  std::string message;
  Severity severity = Severity::error;
  std::optional<std::string> suggestedFix;

  StoredMembers stored;

  bool operator==(const ValidationIssue&) const = default;
};

// The verdict of the field rules on one value.
struct FieldVerdict {
  VerdictStatus status = VerdictStatus::valid;
  std::vector<ValidationIssue> issues;

  StoredMembers stored;

  bool operator==(const FieldVerdict&) const = default;
};

struct Settings {
  // A stored settings object is kept as it was: fields it lacked stay absent.
  std::optional<std::string> theme;
  std::optional<std::string> currency;
  std::optional<std::string> defaultCondition;
  std::optional<bool> browserMode;
  std::optional<bool> explicitMarketing;

  StoredMembers stored;

  bool operator==(const Settings&) const = default;
};

// The device facts an import finds; a listing holds them as a JSON object (Listing::device)
// because edits may set any key to any value. See toJson(const DeviceRecord&) in json_codec.h.
struct DeviceRecord {
  std::string manufacturer;
  std::string model;
  std::string storage;
  std::string color;
  std::string carrier;
  bool unlocked = false;
  std::string batteryHealth;
  std::string condition;

  StoredMembers stored;

  bool operator==(const DeviceRecord&) const = default;
};

struct ShippingRecord {
  Text service = "Other";
  Text cost = "0.00";
  // Whole days; a number (not an integer type) because an edit may hold any numeric value.
  std::optional<double> handlingTime;
  bool freeShipping = false;

  StoredMembers stored;

  bool operator==(const ShippingRecord&) const = default;
};

struct MarketplaceRecord {
  Text id;
  std::optional<Text> listingUrl;
  std::optional<Text> location;
  std::optional<Text> sellFormat;
  std::optional<Text> duration;
  std::optional<Text> startTime;
  std::optional<Text> endTime;
  StringMap raw;  // the row's cells no listing field took

  StoredMembers stored;

  bool operator==(const MarketplaceRecord&) const = default;
};

struct ProductMetadata {
  std::optional<std::int64_t> conditionId;

  StoredMembers stored;

  bool operator==(const ProductMetadata&) const = default;
};

// The last result-report record that matched a listing.
struct ListingResult {
  Text id;
  Text itemId;
  Text sku;
  Text status;
  std::optional<Text> message;
  Text raw;  // "{report file name}:{item ID}"
  Text importId;
  Text importedAt;

  StoredMembers stored;

  bool operator==(const ListingResult&) const = default;
};

// eBay's limit on a listing's photos: imports stop there and validation flags more.
inline constexpr std::size_t kMaxListingPhotos = 24;

struct Listing {
  Text id;
  std::optional<Text> workspaceId;
  Text itemId;
  Text sku;
  Text title;
  Text description;
  Text price;
  double quantity = 0;  // a number, so an edited value that is not whole stays visible to checks
  Text currency = "USD";
  Text condition;
  std::optional<std::int64_t> conditionId;
  std::optional<Text> categoryName;
  std::optional<Text> categoryId;
  std::optional<Text> brand;
  std::optional<Text> model;
  std::optional<Text> color;
  std::optional<Text> storage;
  std::optional<Text> carrier;
  ImmutableList<Text> images;
  std::optional<JsonValue> device;
  ShippingRecord shipping;
  StringMap itemSpecifics;
  Text status;
  Text localStatus;
  MarketplaceRecord marketplace;
  ProductMetadata productMetadata;
  StringMap rawSourceData;
  ImmutableList<std::string> originalHeaders;  // shared by every listing of one import
  Text importSource;
  Text importJobId;
  Text createdAt;
  Text updatedAt;
  Text validationState;
  std::vector<ValidationIssue> validationIssues;
  std::optional<ListingResult> result;
  std::optional<Text> conditionDescription;

  StoredMembers stored;

  bool operator==(const Listing&) const = default;
};

// The marketplace part of a snapshot; its field order differs from MarketplaceRecord.
struct SnapshotMarketplace {
  Text id;
  std::optional<Text> sellFormat;
  std::optional<Text> listingUrl;
  std::optional<Text> location;
  std::optional<Text> duration;
  std::optional<Text> startTime;
  std::optional<Text> endTime;
  StringMap raw;

  StoredMembers stored;

  bool operator==(const SnapshotMarketplace&) const = default;
};

struct ListingSnapshot {
  Text id;
  Text listingId;
  Text snapshotType = "original";
  Text title;
  Text description;
  Text price;
  double quantity = 0;
  Text currency;
  Text condition;
  std::optional<Text> conditionDescription;
  std::optional<Text> categoryId;
  std::optional<Text> categoryName;
  ShippingRecord shipping;
  StringMap itemSpecifics;
  ImmutableList<Text> images;
  SnapshotMarketplace marketplace;
  Text createdAt;

  StoredMembers stored;

  bool operator==(const ListingSnapshot&) const = default;
};

// Who staged a change: manual, or a bulk operation with both ids set.
struct ChangeSource {
  ChangeSourceKind kind = ChangeSourceKind::manual;
  std::optional<std::string> bulkOpId;
  std::optional<std::string> operationId;

  StoredMembers stored;

  bool operator==(const ChangeSource&) const = default;
};

struct Change {
  std::string id;
  std::string listingId;
  std::string field;  // a field path
  std::string op = "set";
  std::optional<JsonValue> before;  // absent when the field had no value
  std::optional<JsonValue> after;
  ChangeSource source;
  std::string createdAt;
  FieldVerdict validation;

  StoredMembers stored;

  bool operator==(const Change&) const = default;
};

struct ColumnDescriptor {
  std::string key;
  std::string header;
  std::vector<std::string> sample;
  std::string kind;
  bool detected = false;

  StoredMembers stored;

  bool operator==(const ColumnDescriptor&) const = default;
};

// Which table column feeds which listing field; an empty text means "not mapped".
struct ColumnMapping {
  std::string itemId;
  std::string sku;
  std::string title;
  std::string description;
  std::string price;
  std::string quantity;
  std::string currency;
  std::string condition;
  std::string conditionId;
  std::string categoryName;
  std::string categoryId;
  std::string status;
  std::string shippingService;
  std::string shippingCost;
  std::string handlingTime;
  std::string startTime;
  std::string endTime;
  std::string location;
  std::string sellFormat;
  std::string duration;
  std::vector<std::string> images;
  std::vector<std::string> itemSpecs;

  StoredMembers stored;

  bool operator==(const ColumnMapping&) const = default;
};

struct ImportDiagnostics {
  std::int64_t totalRows = 0;
  std::int64_t skippedRows = 0;
  std::int64_t duplicateRows = 0;
  std::int64_t malformedRows = 0;
  std::vector<std::string> warnings;

  StoredMembers stored;

  bool operator==(const ImportDiagnostics&) const = default;
};

struct ImportRecord {
  std::string id;
  std::string fileName;
  std::string format;
  std::vector<ColumnDescriptor> columns;
  ColumnMapping mapping;
  ImportDiagnostics diagnostics;
  std::int64_t importedCount = 0;
  std::optional<std::int64_t> existingCount;  // the sample workspace's record has none
  std::string createdAt;
  std::string source = "file";
  bool autoMapped = true;
  ParsedTable table;
  std::int64_t fileSize = 0;  // data rows of the table, not bytes
  std::string status;
  std::string workspace;

  StoredMembers stored;

  bool operator==(const ImportRecord&) const = default;
};

struct HistoryEntry {
  std::string id;
  HistoryKind kind = HistoryKind::system;
  std::string title;
  std::optional<std::string> description;
  std::string createdAt;
  std::vector<std::string> refIds;
  JsonValue meta = JsonValue::Object{};

  StoredMembers stored;

  bool operator==(const HistoryEntry&) const = default;
};

struct Template {
  std::string name;
  std::string kind = "bulk";
  JsonValue payload = JsonValue::Object{};  // {operation: {version, kind, state}}
  std::string id;
  std::string createdAt;
  std::string updatedAt;

  StoredMembers stored;

  bool operator==(const Template&) const = default;
};

struct BulkOperation {
  std::string id;
  std::string kind;
  std::string label;
  std::string description;
  std::vector<std::string> listingIds;
  std::vector<std::string> changeIds;
  std::string createdAt;
  bool applied = true;

  StoredMembers stored;

  bool operator==(const BulkOperation&) const = default;
};

struct RevisionEntry {
  std::string listingId;
  std::string itemId;
  std::string sku;
  std::string title;
  std::vector<Change> changes;
  std::vector<ValidationIssue> issues;
  bool excluded = false;

  StoredMembers stored;

  bool operator==(const RevisionEntry&) const = default;
};

// A revision holds a whole upload file and an entry per listing (100,000 at the most), and every
// new revision copies the 50 kept ones into a new list: the large parts are shared, not copied.
struct Revision {
  std::string id;
  std::string createdAt;
  std::string format;
  Text fileContent;
  std::string fileName;
  ImmutableList<RevisionEntry> entries;
  std::int64_t listingCount = 0;
  std::int64_t changeCount = 0;
  std::vector<std::string> excludedListingIds;
  std::vector<ValidationIssue> overallIssues;

  StoredMembers stored;

  bool operator==(const Revision&) const = default;
};

// Stored elements that are not records at all (not objects). They are kept as they were and
// written back at the end of their list, so a bad element never loses data. (An element with a
// field of the wrong type is a record: it keeps its place, with the field in `stored`.)
struct UnreadableElements {
  ImmutableList<JsonValue> listings;
  ImmutableList<JsonValue> snapshots;
  ImmutableList<JsonValue> changes;
  ImmutableList<JsonValue> imports;
  ImmutableList<JsonValue> history;
  ImmutableList<JsonValue> templates;
  ImmutableList<JsonValue> bulkOps;
  ImmutableList<JsonValue> revisions;
};

// The inventory collections. Every list is immutable and shared, so copying is O(1).
struct Workspace {
  ImmutableList<Listing> listings;  // import order
  ImmutableList<ListingSnapshot> snapshots;
  ImmutableList<Change> changes;            // staging order
  ImmutableList<ImportRecord> imports;      // newest first, at most 50
  ImmutableList<HistoryEntry> history;      // newest first, at most 200
  ImmutableList<Template> templates;        // newest first
  ImmutableList<BulkOperation> bulkOps;     // newest first, at most 100
  ImmutableList<Revision> revisions;        // newest first, at most 50
  std::optional<JsonValue> lastRevisionId;  // a text as written here; taken as stored
  UnreadableElements unreadable;
};

inline constexpr std::size_t kImportsCap = 50;
inline constexpr std::size_t kHistoryCap = 200;
inline constexpr std::size_t kBulkOpsCap = 100;
inline constexpr std::size_t kRevisionsCap = 50;

// What is saved, backed up and restored.
struct StateDocument {
  JsonValue schemaVersion = 1;  // a number as written here; taken as stored
  Workspace workspace;
  Settings settings;
};

// The schema version every document written to the live store carries.
inline constexpr int kCurrentSchemaVersion = 3;

}  // namespace ozlyn
