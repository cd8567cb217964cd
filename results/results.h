// Result reports: reading eBay's processing report (delimited text or a workbook) into result
// records, and reconciling them with a workspace's listings and staged changes. Pure functions
// of their inputs; storing the reconciled workspace belongs to the application store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/import.h"
#include "state/ids.h"
#include "state/records.h"

namespace ozlyn {

// ---- Classification --------------------------------------------------------------------------

enum class ResultStatus { success, warning, attention, rejected };

// "success", "warning", "attention" or "rejected".
[[nodiscard]] std::string_view resultStatusName(ResultStatus status) noexcept;

// What a status text says, judged on its normalised form (normaliseHeader): success words
// first, then failure, attention and warning words. A success or acceptance word that is
// negated ("Unsuccessful", "Not OK", "not accepted") reads as rejected; "ok" and "done" count
// only as words of their own, so "Broken" says nothing. Nothing for a text that names none.
[[nodiscard]] std::optional<ResultStatus> classifyStatus(std::string_view text);

// ---- Reading ---------------------------------------------------------------------------------

// A report row that settles nothing: one without item ID and custom label (both empty), or one
// whose key repeats an earlier row's.
struct UnreferencedRow {
  std::string itemId;
  std::string sku;
  std::string message;

  bool operator==(const UnreferencedRow&) const = default;
};

struct ResultParse {
  // One per accepted row, in report order; `id` is empty until reconciliation.
  std::vector<ListingResult> results;
  std::vector<UnreferencedRow> unknownRefs;  // in report order

  bool operator==(const ResultParse&) const = default;
};

// Reads a delimited-text report (any encoding decodeText reads; the delimiter is guessed).
// Throws ImportError for a workbook name (".xlsx", ".xls") and for text too large to hold.
[[nodiscard]] ResultParse parseResultBuffer(std::string_view fileName, std::string_view bytes,
                                            std::string importedAt = nowIso());

// Reads any report: names ending in ".xlsx" or ".xls" (any case) as workbooks, anything else
// as delimited text. Throws ImportError with a message for the user when a workbook cannot be
// read; nothing is returned then.
[[nodiscard]] ResultParse parseResultReport(std::string_view fileName, std::string_view bytes,
                                            std::string importedAt = nowIso());

// ---- Reconciliation --------------------------------------------------------------------------

// In the order the store's last result summary lists them.
struct ResultCounts {
  std::int64_t total = 0;
  std::int64_t success = 0;
  std::int64_t attention = 0;
  std::int64_t rejected = 0;
  std::int64_t warning = 0;

  bool operator==(const ResultCounts&) const = default;
};

// How many result records carry each status.
[[nodiscard]] ResultCounts countResults(const ResultParse& parse);

struct Reconciliation {
  // The input workspace with its matched listings rewritten, their settled changes removed and
  // the "result" history entry first in its log (its refIds: the matched listings, in listing
  // order).
  Workspace workspace;
  std::int64_t resolvedChanges = 0;
};

// Matches every listing to the first record (in report order) whose item ID or custom label
// finds it (case-insensitive; of listings sharing a key, the later one is found) and records
// the outcome on it: localStatus, result (its id the listing's) and validationState. Success
// and warning settle the listing's staged changes: they are removed, their values unapplied.
// `workspaceName` ("real" or "demo") goes into the history entry.
[[nodiscard]] Reconciliation reconcileResults(const Workspace& workspace, const ResultParse& parse,
                                              std::string_view fileName,
                                              std::string_view workspaceName);

}  // namespace ozlyn
