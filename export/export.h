// The eBay update export: the two revision file formats (the Seller Hub "price & quantity" CSV
// and the diagnostic JSON), the readiness check before an update, and preparing a revision from
// a workspace's staged changes. Pure functions: nothing here reads or changes the store; the
// store actions that record a revision are in store/revision_actions.h.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editing/editing.h"
#include "state/json_value.h"
#include "state/records.h"

namespace ozlyn {

// ---- Revision files ---------------------------------------------------------------------------
//
// Seller Hub CSV ("ebay-file-exchange"): UTF-8, lines separated by CR LF, none after the last.
//   line 1  #INFO,Version=1.0.0,Template= eBay-active-revise-price-quantity-download_US,,,,,,,,,
//   line 2  the twelve column names below
//   then    one row per written entry, in input order
//
//   | column               | value                                                  |
//   |----------------------|--------------------------------------------------------|
//   | Action               | Revise                                                 |
//   | Category name        | categoryName, or empty                                 |
//   | Item number          | itemId                                                 |
//   | Title                | title (as imported)                                    |
//   | Listing site         | listingSite, or US when empty                          |
//   | Currency             | currency, or USD when empty                            |
//   | Start price          | the staged price when price changed, else empty        |
//   | Buy It Now price     | empty                                                  |
//   | Available quantity   | the staged quantity when quantity changed, else empty  |
//   | Relationship         | empty                                                  |
//   | Relationship details | empty                                                  |
//   | Custom label (SKU)   | sku                                                    |
//
//   Data values that begin with - = + @ TAB CR or LF are written "'value" (inner quotes doubled)
//   so that no spreadsheet runs them as a formula; others are quoted only when they hold a
//   quote, a comma, CR or LF. An entry is written only when it carries a price or quantity.
//
// Diagnostic JSON ("ozlyn-json"): 2-space indentation, LF, no final line break, keys in order
//   {schema: "ozlyn-revision", version: 1, generatedAt, counts: {listings, changes},
//    entries: [{itemId, sku, title, changes: [{field, to}]}]}
//   `to` is left out when the staged value is absent. Every changed field is listed.
//
// Both leave out entries with a blocking issue (their listing issues or the revision-entry
// rules), list them in `omitted` and then say so in hasBlockingErrors. The CSV writes a quantity
// as a whole number in decimal digits, however it was staged ("1e3" and 1000.0 give 1000). File
// names: ozlyn-revision-YYYY-MM-DD.<ext>, the date in UTC.

// One listing with staged changes, as a generator receives it.
struct RevisionFileEntry {
  Text listingId;
  Text itemId;
  Text sku;
  Text title;  // as imported, not the edited title
  std::optional<Text> categoryName;
  std::optional<Text> currency;
  Text listingSite = "US";
  std::vector<std::string> changedKeys;  // distinct field paths, in order of first change
  JsonValue::Object fields;  // field path -> latest staged value; an absent value has no member
  std::vector<ValidationIssue> issues;  // validateListing of the effective listing
};

// An entry a generator left out for a validation error, and why.
struct OmittedListing {
  Text listingId;
  Text itemId;
  Text title;                            // as imported
  std::vector<ValidationIssue> reasons;  // its blocking issues, listing issues first

  bool operator==(const OmittedListing&) const = default;
};

// A generated file with its counts.
struct RevisionArtifact {
  std::string content;
  std::string fileName;
  std::string format;                   // the generator id used
  std::int64_t changeCount = 0;         // field values written
  std::int64_t listingCount = 0;        // CSV: distinct item ids written; JSON: entries written
  bool hasBlockingErrors = false;       // an entry was left out for a validation error
  std::vector<OmittedListing> omitted;  // those entries, in input order

  bool operator==(const RevisionArtifact&) const = default;
};

struct RevisionGenerator {
  std::string_view id;
  std::string_view label;
  std::string_view fileExtension;
  std::string_view kind;
};

inline constexpr std::string_view kSellerHubFormat = "ebay-file-exchange";
inline constexpr std::string_view kDiagnosticJsonFormat = "ozlyn-json";

// The generators in their offered order; the first is the default.
[[nodiscard]] std::span<const RevisionGenerator> revisionGenerators() noexcept;
// The generator with that id; the default one for an unknown id.
[[nodiscard]] const RevisionGenerator& findGenerator(std::string_view formatId) noexcept;

// The file of the generator `formatId` names (the default for an unknown id), dated `now`.
[[nodiscard]] RevisionArtifact buildRevisionFile(
    std::span<const RevisionFileEntry> entries, std::string_view formatId = kSellerHubFormat,
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
[[nodiscard]] RevisionArtifact generateSellerHubCsv(std::span<const RevisionFileEntry> entries,
                                                    std::chrono::system_clock::time_point now);
[[nodiscard]] RevisionArtifact generateDiagnosticJson(std::span<const RevisionFileEntry> entries,
                                                      std::chrono::system_clock::time_point now);

// "ozlyn-revision-YYYY-MM-DD.<extension>" with the UTC date of `now`.
[[nodiscard]] std::string revisionFileName(std::string_view extension,
                                           std::chrono::system_clock::time_point now);

// The name a revision is saved under: the typed name cleaned of characters no file name may
// hold (control characters go; < > : " / \ | ? * become "-"; white space runs become one space;
// trailing dots and spaces go), with the proposed name's extension (.json or .csv). Falls back
// to the proposed name when nothing is left of the typed one.
[[nodiscard]] std::string sanitizeRevisionFileName(std::string_view typedName,
                                                   std::string_view proposedName);

// Lines (split at LF or CR LF) that hold something besides white space; 0 for the empty text.
[[nodiscard]] std::size_t countNonEmptyLines(std::string_view text);

// ---- Staged listings --------------------------------------------------------------------------

// Only these field paths reach the Seller Hub file; other staged changes stay in the application.
[[nodiscard]] bool isExportableField(std::string_view fieldPath) noexcept;

// The listings of a workspace that have staged changes, in the order of each listing's first
// change. Changes of listings that are gone are skipped. Effective listings are built by the
// checks one at a time (applyChanges of an item), never all held at once. It keeps its own
// (shared, O(1)) copy of the workspace, so it never dangles.
class StagedListings {
 public:
  struct Item {
    const Listing* listing;                  // the stored listing
    std::span<const Change* const> changes;  // its changes, in list order
  };

  explicit StagedListings(Workspace workspace);
  StagedListings(const StagedListings&) = delete;
  StagedListings& operator=(const StagedListings&) = delete;

  [[nodiscard]] std::span<const Item> items() const noexcept { return items_; }

 private:
  Workspace workspace_;
  ChangesByListing changesByListing_;
  std::vector<Item> items_;
};

// ---- Readiness --------------------------------------------------------------------------------

struct ReadinessFinding {
  Severity severity = Severity::error;
  std::string code;
  std::string message;
  std::optional<std::string> listingId;  // absent for findings about the whole update

  bool operator==(const ReadinessFinding&) const = default;
};

enum class ReadinessStatus { ready, warning, blocked };
// "ready", "warning" or "blocked".
[[nodiscard]] std::string_view readinessStatusName(ReadinessStatus status) noexcept;

struct RevisionReadiness {
  ReadinessStatus status = ReadinessStatus::ready;
  std::int64_t checkedListings = 0;        // not excluded
  std::int64_t exportableListings = 0;     // of those, with a price or quantity change
  std::int64_t exportableChanges = 0;      // price and quantity change records of those
  std::vector<ReadinessFinding> findings;  // per listing in order, then duplicates, then overall
};

// The readiness of one staged listing: its findings as checkRevisionReadiness lists them for
// it, its effective item id (trimmed) and its price and quantity change records.
struct ListingReadiness {
  std::vector<ReadinessFinding> findings;
  std::string itemId;
  std::int64_t exportableChanges = 0;
};
[[nodiscard]] ListingReadiness checkListingReadiness(const StagedListings::Item& item);

// What stands between the staged listings not in `excluded` and an update: per listing a
// missing item id, the listing issues of its effective listing, each staged value the file's
// entry rules refuse (a warning "left out of the update": the generators leave that listing
// out and write the rest) and a missing price or quantity change; then item ids used more than
// once; then an update with no listing or nothing to send.
[[nodiscard]] RevisionReadiness checkRevisionReadiness(const StagedListings& staged,
                                                       std::span<const std::string> excluded);

// ---- Preparation ------------------------------------------------------------------------------

struct PreparedRevision {
  Revision revision;  // "rev_…", made at `now`
  RevisionArtifact artifact;
};

// A revision of every staged listing (excluded ones are recorded but not written), with the
// file of the generator `formatId` names. Changes nothing.
[[nodiscard]] PreparedRevision prepareRevision(const StagedListings& staged,
                                               std::span<const std::string> excluded,
                                               std::string_view formatId,
                                               std::chrono::system_clock::time_point now);

// What the revision's file sent to eBay for one of its entries: the latest staged value of each
// price and quantity change, for an entry the file wrote. Empty for an entry left out of the file
// (excluded by the user or blocked by an error) and for every entry of a format that is not
// uploaded to eBay (the diagnostic JSON).
[[nodiscard]] JsonValue::Object valuesSentToEbay(const Revision& revision,
                                                 const RevisionEntry& entry);

}  // namespace ozlyn
