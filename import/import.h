// Import: reading tabular files into a ParsedTable, recognising eBay's columns, and turning
// rows into listings with their diagnostics. Pure functions of their inputs; the import flow
// that stores the result belongs to the application store.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "errors/error.h"
#include "state/parsed_table.h"
#include "state/records.h"

namespace ozlyn {

// A file the user chose: its base name and its whole contents.
struct ImportFile {
  std::string name;
  std::string bytes;
};

// ---- Reading -----------------------------------------------------------------------------

// Reads a file by its lower-cased name: ".xlsx" and ".xls" go to the workbook reader, ".tsv" is
// split at tabs, anything else is delimited text with a detected delimiter, decoded as
// decodeText does. file.format is set; file.name is left empty. Throws only Error: for a
// workbook that cannot be read, or a file past the limits of the reader its name asks for.
[[nodiscard]] ParsedTable readTable(const ImportFile& file);

enum class DelimitedKind { csv, tsv };

// Reads decoded text. Malformed quoting is read leniently; throws Error, naming the limit,
// for more columns or rows than a spreadsheet holds (16,384 and 1,048,575 below the header),
// over 120,000,000 cells (rows times columns), a cell over 8 MB (a quote never closed) or over
// 3 GB of text in all.
[[nodiscard]] ParsedTable readDelimitedText(std::string_view text, DelimitedKind kind);

// Reads an Office Open XML workbook's first worksheet (chart sheets are passed over). Throws
// only Error, also past the cell and text limits.
[[nodiscard]] ParsedTable readWorkbook(std::string_view bytes);

// The same first worksheet with no header row, for files whose header is not on row 1: a table
// without column names whose rows are the sheet's rows that hold a value, each holding its cells
// from column 1 to its last (reached by index; values as readWorkbook gives them, untrimmed).
// Fails as readWorkbook does, the cell limit counting every row.
[[nodiscard]] ParsedTable readWorkbookRows(std::string_view bytes);

// One of ',', '\t', ';', '|' by counting occurrences outside quoted fields in the first lines,
// the header line weighing as much as the others together.
[[nodiscard]] char detectDelimiter(std::string_view text);

// Trimmed header texts made distinct: "(blank)" for empty ones, "{name} ({k})" for repeats.
[[nodiscard]] std::vector<std::string> assignColumnNames(std::span<const std::string> headers);

// A text file's bytes as UTF-8 without a byte-order mark. The encoding is decided once for the
// whole file: a UTF-8 or UTF-16 (LE or BE) byte-order mark names it; otherwise well-formed
// UTF-8 is UTF-8 and anything else is Windows-1252. Malformed UTF-8 under a UTF-8 mark becomes
// U+FFFD.
[[nodiscard]] std::string decodeText(std::string_view bytes);

// ---- Column recognition ------------------------------------------------------------------

// Lower-cased, with white space and _ - : . / ( ) [ ] removed: "Custom label (SKU)" gives
// "customlabelsku". Headers and status words are always compared in this form.
[[nodiscard]] std::string normaliseHeader(std::string_view header);

struct MappingDetail {
  std::vector<std::string> matched;    // columns the mapping uses, in the order assigned
  std::vector<std::string> unmatched;  // columns nothing uses, in table order
  std::int64_t itemSpecsDetected = 0;

  bool operator==(const MappingDetail&) const = default;
};

struct MappingProposal {
  ColumnMapping mapping;
  double confidence = 0;    // 0 to 1
  bool autoMapped = false;  // item ID and title both mapped
  MappingDetail detail;

  bool operator==(const MappingProposal&) const = default;
};

// Matches column names against eBay's known spellings, photo and item-specifics prefixes.
[[nodiscard]] MappingProposal detectMapping(std::span<const std::string> columns);
[[nodiscard]] MappingProposal detectMapping(const ParsedTable& table);

// ---- Listings ----------------------------------------------------------------------------

struct BuildResult {
  std::vector<Listing> listings;  // in row order, without a workspace
  ImportDiagnostics diagnostics;  // warnings already cut to the first 20
};

// Turns every row into a listing. Never fails on content: rows without an item ID, repeated
// item IDs, continuation rows and unreadable prices or quantities are counted instead.
[[nodiscard]] BuildResult buildListings(const ParsedTable& table, const ColumnMapping& mapping,
                                        std::string_view source, std::string_view importJobId);

// The identifier of the one import adapter, written into every imported listing.
inline constexpr std::string_view kImportSource = "ebay:file";

// ---- Import records ----------------------------------------------------------------------

// One descriptor per column: name, the first non-empty samples of up to 8 rows, and a kind
// ("currency", "url", "date", "number", "bool" or "text").
[[nodiscard]] std::vector<ColumnDescriptor> describeColumns(const ParsedTable& table);

// "120 rows scanned · 3 skipped · 1 malformed".
[[nodiscard]] std::string diagnosticsSummary(const ImportDiagnostics& diagnostics);

// What a commit knows when it writes its record and history entry.
struct ImportOutcome {
  std::string importId;  // also the listings' importJobId
  std::string fileName;
  const ParsedTable* table = nullptr;
  ColumnMapping mapping;
  ImportDiagnostics diagnostics;
  std::vector<std::string> newListingIds;
  std::int64_t builtCount = 0;  // listings built, new or already present
  std::string workspace;        // "real" or "demo"
  std::string createdAt;
};

// The record holds the table only when the import added listings.
[[nodiscard]] ImportRecord makeImportRecord(const ImportOutcome& outcome);
[[nodiscard]] HistoryEntry makeImportHistoryEntry(const ImportOutcome& outcome);

// ---- Reading a chosen file ------------------------------------------------------------------

struct ImportReading {
  ParsedTable table;  // file.name is the file's base name
  MappingProposal proposal;
};

// readTable, then detectMapping on the table. Throws Error as readTable does.
[[nodiscard]] ImportReading importListings(const ImportFile& file);

// ---- Committing ---------------------------------------------------------------------------

// What a commit reports back.
struct ImportResult {
  std::string importId;
  std::int64_t imported = 0;  // new listings
  std::int64_t skipped = 0;   // listings already present, plus rows skipped by the build
  std::int64_t columns = 0;   // table columns
  std::vector<std::string> warnings;

  bool operator==(const ImportResult&) const = default;
};

struct CommittedImport {
  Workspace workspace;  // `target` with the new listings, snapshots, record and history entry
  ImportResult result;
};

// Builds listings from the table and adds the ones whose item ID (compared exactly) is not in
// `target` yet, stamped with `workspaceName` ("real" or "demo"), each with an original snapshot;
// the import record and the history entry go first in their lists, cut to 50 and 200. Listings
// already present are left as they are.
[[nodiscard]] CommittedImport commitImportInto(const Workspace& target, const ParsedTable& table,
                                               const ColumnMapping& mapping,
                                               std::string_view fileName,
                                               std::string_view workspaceName);

// ---- Sample data -------------------------------------------------------------------------

// The fixed 16-row sample export behind the demo workspace.
[[nodiscard]] ParsedTable sampleTable();

// The import side of the demo workspace: listings (workspace "demo"), one original snapshot
// each, the import record and the history entry. No listings when the sample yields none.
struct DemoSeed {
  std::vector<Listing> listings;
  std::vector<ListingSnapshot> snapshots;
  std::optional<ImportRecord> importRecord;
  std::optional<HistoryEntry> historyEntry;
};
[[nodiscard]] DemoSeed buildDemoSeed();

}  // namespace ozlyn
