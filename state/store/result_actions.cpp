// The store side of result reports: parse where the caller runs, then one quick update of the
// active workspace (listings, changes, history) and the in-memory summary.
#include "state/store/result_actions.h"

#include <utility>

namespace ozlyn {

std::int64_t applyResultReport(StoreSession& session, const ResultParse& parse,
                               std::string_view fileName) {
  StoreState& state = session.state;
  Reconciliation reconciled =
      reconcileResults(activeWorkspace(state), parse, fileName, workspaceNameText(state.workspace));
  updateActiveWorkspace(state, std::move(reconciled.workspace));
  state.lastResultSummary = countResults(parse);
  session.persist();
  session.changed({"listings", "changes", "history", "results"});
  return reconciled.resolvedChanges;
}

ResultParse importResultFile(AppStore& store, const ImportFile& file) {
  ResultParse parse = parseResultReport(file.name, file.bytes);
  store.run([&](StoreSession& session) { return applyResultReport(session, parse, file.name); })
      .get();
  return parse;
}

}  // namespace ozlyn
