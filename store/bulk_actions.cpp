// The store side of bulk edits and presets: each action reads the active workspace, calls the
// pure functions of editing/bulk and replaces the workspace in one update.
#include "store/bulk_actions.h"

#include <algorithm>
#include <utility>

namespace ozlyn {
namespace {

// Builds the rows from the active workspace's listings and pending changes for the listing ids the
// request names.
std::vector<BulkRow> selectedRows(const StoreSession& session, const BulkRequest& request) {
  const Workspace& workspace = activeWorkspace(session.state);
  return bulkRowsOf(workspace.listings, workspace.changes, request.listingIds);
}

}  // namespace

// The preview is computed over every selected row and only its row list is cut afterwards. With
// 500 rows and rowLimit 100, the other preview fields still reflect all 500, while rows holds the
// first 100.
BulkPreview previewBulkEdit(StoreSession& session, const BulkRequest& request,
                            std::size_t rowLimit) {
  const std::vector<BulkRow> rows = selectedRows(session, request);
  BulkPreview preview = previewBulk(request.kind, rows, request.controls);
  if (preview.rows.size() > rowLimit) preview.rows.resize(rowLimit);
  return preview;
}

// Any step but commit returns the plan's own message with no bulkOpId and leaves the workspace
// untouched. On commit, the message counts the selected rows, not the staged items, and falls back
// to kNothingAppliedMessage when staging produced nothing.
BulkApplyOutcome applyBulkEdit(StoreSession& session, const BulkRequest& request, bool confirmed) {
  const std::vector<BulkRow> rows = selectedRows(session, request);
  BulkApplyPlan plan = planBulkApply(request.kind, rows, request.controls, confirmed);
  BulkApplyOutcome outcome{plan.step, std::move(plan.message), std::nullopt};
  if (plan.step != BulkApplyStep::commit) return outcome;
  outcome.bulkOpId = commitBulkChanges(session, plan.items, plan.operation);
  outcome.message = outcome.bulkOpId ? appliedMessage(plan.operation.label, rows.size())
                                     : std::string(kNothingAppliedMessage);
  return outcome;
}

// When staging yields nothing, nothing is updated, saved or announced. Otherwise the state is
// replaced first so that persist saves the new workspace, and only then are listeners told.
std::optional<std::string> commitBulkChanges(StoreSession& session, std::span<const BulkItem> items,
                                             const BulkOperationDescription& operation) {
  std::optional<StagedBulkOperation> staged =
      stageBulkOperation(activeWorkspace(session.state), items, operation);
  if (!staged) return std::nullopt;
  updateActiveWorkspace(session.state, std::move(staged->workspace));
  session.persist();
  session.changed({"changes", "bulkOps", "history"});
  return std::move(staged->bulkOpId);
}

// The id is copied before the preset is moved. The new preset goes first, ahead of the existing
// ones.
std::string addTemplate(StoreSession& session, PresetDraft draft) {
  Template preset = makePreset(std::move(draft));
  std::string id = preset.id;
  Workspace next = activeWorkspace(session.state);
  std::vector<Template> templates;
  templates.reserve(next.templates.size() + 1);
  templates.push_back(std::move(preset));
  templates.insert(templates.end(), next.templates.begin(), next.templates.end());
  next.templates = ImmutableList<Template>(std::move(templates));
  updateActiveWorkspace(session.state, std::move(next));
  session.persist();
  session.changed({"templates"});
  return id;
}

// Every template with this id is removed, so duplicates all go. When none matches, it returns
// false without saving or notifying.
bool deleteTemplate(StoreSession& session, std::string_view templateId) {
  Workspace next = activeWorkspace(session.state);
  std::vector<Template> templates = next.templates.toVector();
  const auto removed =
      std::remove_if(templates.begin(), templates.end(),
                     [&](const Template& preset) { return preset.id == templateId; });
  if (removed == templates.end()) return false;
  templates.erase(removed, templates.end());
  next.templates = ImmutableList<Template>(std::move(templates));
  updateActiveWorkspace(session.state, std::move(next));
  session.persist();
  session.changed({"templates"});
  return true;
}

// Only reads the active workspace; nothing is saved or announced.
std::vector<Template> bulkPresets(StoreSession& session, BulkKind kind) {
  return presetsFor(activeWorkspace(session.state).templates, kind);
}

}  // namespace ozlyn
