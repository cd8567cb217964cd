// The application store's result-report actions: reading eBay's processing report, recording
// its outcome on the active workspace's listings and staged changes, and undoing that. Reading,
// reconciling and undoing are in results/results.h; these only run them and replace the
// workspace.
#pragma once

#include <string_view>

#include "import/import.h"
#include "results/results.h"
#include "store/app_store.h"

namespace ozlyn {

// Reconciles an already read report with the active workspace in one update, sets the last
// result summary and saves.
ReconciliationOutcome applyResultReport(StoreSession& session, const ResultParse& parse,
                                        std::string_view fileName);

struct ResultImport {
  ResultParse parse;
  ReconciliationOutcome outcome;
};

// Reads the report on the calling thread (not the store's, so other actions go on meanwhile),
// then applies it on the store thread, and returns what was read and done. Throws Error
// when the file cannot be read or is no result report; the workspace is then unchanged.
ResultImport importResultFile(AppStore& store, const ImportFile& file);

// Undoes the newest reconciliation that can still be undone (see undoableReconciliation) in one
// update and saves. The number of staged changes put back; nothing when there was none to undo.
std::optional<std::int64_t> undoResultReport(StoreSession& session);

// When the newest reconciliation that can be undone was logged: nothing when there is none.
[[nodiscard]] std::optional<std::string> undoableResultReportTime(const StoreState& state);

}  // namespace ozlyn
