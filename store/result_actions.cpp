// The store side of result reports: parse where the caller runs, then one quick update of the
// active workspace (listings, changes, history) and the in-memory summary.
#include "store/result_actions.h"

#include <utility>

namespace ozlyn {

ReconciliationOutcome applyResultReport(StoreSession& session, const ResultParse& parse,
                                        std::string_view fileName) {
  StoreState& state = session.state;
  // reconcileResults builds a new workspace from a copy of the active one plus an outcome; the
  // state is then replaced in one step, so a throw during reconciliation leaves the workspace as
  // it was.
  Reconciliation reconciled =
      reconcileResults(activeWorkspace(state), parse, fileName, workspaceNameText(state.workspace));
  updateActiveWorkspace(state, std::move(reconciled.workspace));
  // The summary is counted from the parsed report itself, not from what reconciliation matched, so
  // it is set even when no listing was touched.
  state.lastResultSummary = countResults(parse);
  session.persist();
  // Only this action names "results", since only it changes lastResultSummary; the undo below
  // leaves the summary alone.
  session.changed({"listings", "changes", "history", "results"});
  return std::move(reconciled.outcome);
}

ResultImport importResultFile(AppStore& store, const ImportFile& file) {
  // Parsing runs here on the caller's thread before store.run, so a report that fails to parse
  // throws before the store is reached; outcome starts empty and is filled below.
  ResultImport imported{parseResultReport(file.name, file.bytes), {}};
  // The lambda captures `imported` and `file` by reference; .get() blocks until the store thread
  // has run it, so both are still alive when it runs.
  imported.outcome = store
                         .run([&](StoreSession& session) {
                           return applyResultReport(session, imported.parse, file.name);
                         })
                         .get();
  return imported;
}

std::optional<std::int64_t> undoResultReport(StoreSession& session) {
  const Workspace& workspace = activeWorkspace(session.state);
  const std::optional<std::size_t> position = undoableReconciliation(workspace);
  // With nothing undoable the function returns before persisting or notifying, so no save or
  // change event happens.
  if (!position) return std::nullopt;
  ReconciliationUndo undone = undoReconciliation(workspace, *position);
  updateActiveWorkspace(session.state, std::move(undone.workspace));
  session.persist();
  session.changed({"listings", "changes", "history"});
  return undone.restoredChanges;
}

std::optional<std::string> undoableResultReportTime(const StoreState& state) {
  const Workspace& workspace = activeWorkspace(state);
  const std::optional<std::size_t> position = undoableReconciliation(workspace);
  if (!position) return std::nullopt;
  // The position from undoableReconciliation indexes workspace.history directly, so the time
  // returned is that history entry's createdAt.
  return workspace.history[*position].createdAt;
}

}  // namespace ozlyn
