// The leave-page rule; see unsaved_work.h.
#include "host/desktop/unsaved_work.h"

namespace ozlyn::host {
namespace {

bool holdsWork(const Workspace& workspace) {
  return workspace.listings.size() + workspace.changes.size() + workspace.imports.size() +
             workspace.history.size() + workspace.templates.size() + workspace.bulkOps.size() +
             workspace.revisions.size() !=
         0;
}

}  // namespace

bool closingWouldLoseWork(const StoreState& state) {
  if (activeWorkspace(state).changes.size() != 0) return true;
  return !state.unsavedReason.empty() && holdsWork(state.realWorkspace);
}

}  // namespace ozlyn::host
