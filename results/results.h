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

// ResultStatus and its names are in state/enum_names.h.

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
// Throws Error for a workbook name (".xlsx", ".xls") and for text too large to hold.
[[nodiscard]] ResultParse parseResultBuffer(std::string_view fileName, std::string_view bytes,
                                            std::string importedAt = nowIso());

// Reads any report: names ending in ".xlsx" or ".xls" (any case) as workbooks, anything else
// as delimited text. Throws Error with a message for the user when a workbook cannot be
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

// What a reconciliation did besides rewriting the workspace.
struct ReconciliationOutcome {
  std::int64_t resolvedChanges = 0;  // staged changes settled
  // Matched rows whose listing no uploaded revision file carried: their status is recorded,
  // nothing is settled.
  std::int64_t nothingSent = 0;
  // Custom labels (as written) of rows without a usable item ID whose label two or more
  // listings carry: such a row finds no listing. In report order.
  std::vector<std::string> ambiguousLabels;

  bool operator==(const ReconciliationOutcome&) const = default;
};

struct Reconciliation {
  // The input workspace with its matched listings rewritten, their settled changes removed and
  // the "result" history entry first in its log (its refIds: the matched listings, in listing
  // order; its meta what undoReconciliation needs to put everything back).
  Workspace workspace;
  ReconciliationOutcome outcome;
};

// Each record finds at most one listing: by item ID (case-insensitive; of listings sharing one,
// the later), or, when the record has no item ID or its item ID finds none, by custom label when
// exactly one listing carries it. A listing takes the first record (in report order) that finds
// it, and records the outcome: localStatus, result (its id the listing's) and validationState.
// Success and warning settle only what eBay was sent: the price and quantity values that the
// newest Seller Hub revision file carrying the listing held. Those values become the listing's
// own, and each staged change of that revision still as it was sent (same field and value, that
// value the one sent) is removed. Changes staged since, and fields the file cannot carry, stay.
// `workspaceName` ("real" or "demo") goes into the history entry.
[[nodiscard]] Reconciliation reconcileResults(const Workspace& workspace, const ResultParse& parse,
                                              std::string_view fileName,
                                              std::string_view workspaceName);

// ---- Undoing a reconciliation ----------------------------------------------------------------

// The position in the log of the newest reconciliation that can still be undone: one that
// recorded what to put back, changed something and was not undone already. Undone ones are
// passed over; one logged without what to put back (an older version's) ends the search.
[[nodiscard]] std::optional<std::size_t> undoableReconciliation(const Workspace& workspace);

struct ReconciliationUndo {
  Workspace workspace;
  std::int64_t restoredChanges = 0;
};

// The workspace with the reconciliation logged at history[position] put back: each touched
// listing's price, quantity, localStatus, validationState and result as they were, and the
// settled changes back in the change list in createdAt order (one whose id is there already, or
// whose listing is gone, is not added again). The entry is marked undone and an "undo" entry
// goes first in the log. `position` must be one undoableReconciliation gives.
[[nodiscard]] ReconciliationUndo undoReconciliation(const Workspace& workspace,
                                                    std::size_t position);

}  // namespace ozlyn
