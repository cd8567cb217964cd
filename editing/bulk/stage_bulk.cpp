// Staging one bulk operation into a workspace: its changes, its record and its history entry,
// replaced together so the operation is either wholly staged or not at all.
#include <string_view>
#include <unordered_set>

#include "editing/bulk/bulk.h"
#include "editing/bulk/detail/bulk_values.h"
#include "editing/editing.h"
#include "editing/history.h"
#include "state/capped_list.h"
#include "state/ids.h"
#include "validation/validation.h"

namespace ozlyn {
namespace {

// The listing ids of the items, each once, in the order first seen.
std::vector<std::string> distinctListingIds(std::span<const BulkItem> items) {
  std::unordered_set<std::string_view> seen(items.size());
  std::vector<std::string> ids;
  for (const BulkItem& item : items) {
    if (seen.insert(item.listingId).second) ids.push_back(item.listingId);
  }
  return ids;
}

// Appends a change for every item whose value changes and whose listing exists.
void appendChanges(std::vector<Change>& changes, const Workspace& workspace,
                   std::span<const BulkItem> items, const ChangeSource& source) {
  std::unordered_set<std::string_view> existing(workspace.listings.size());
  for (const Listing& listing : workspace.listings) existing.insert(listing.id.view());

  for (const BulkItem& item : items) {
    if (detail::sameJsonText(item.before, item.after) || !existing.contains(item.listingId))
      continue;
    // `before` is what the dialog showed as current, not re-read from the listing.
    changes.push_back(makeChange(
        item.listingId, item.field, item.after, source,
        [&item](std::string_view) { return item.before; }, validateField));
  }
}

}  // namespace

std::optional<StagedBulkOperation> stageBulkOperation(const Workspace& workspace,
                                                      std::span<const BulkItem> items,
                                                      const BulkOperationDescription& operation) {
  const std::string bulkOpId = makeId("bulk");
  const ChangeSource source{ChangeSourceKind::bulk, bulkOpId, makeId("op")};
  // The new changes go straight after the staged ones, in the list that will replace them.
  std::vector<Change> changes;
  changes.reserve(workspace.changes.size() + items.size());
  changes.insert(changes.end(), workspace.changes.begin(), workspace.changes.end());
  const std::size_t firstNew = changes.size();
  appendChanges(changes, workspace, items, source);
  const std::size_t made = changes.size() - firstNew;
  if (made == 0) return std::nullopt;

  BulkOperation record;
  record.id = bulkOpId;
  record.kind = operation.kind;
  record.label = operation.label;
  record.description = operation.description;
  record.listingIds = distinctListingIds(items);
  record.changeIds.reserve(made);
  for (std::size_t i = firstNew; i < changes.size(); ++i) record.changeIds.push_back(changes[i].id);
  record.createdAt = nowIso();
  record.applied = true;

  HistoryEntry entry =
      makeHistoryEntry(HistoryKind::bulk, operation.label, operation.description, record.listingIds,
                       JsonValue::Object{{"changes", JsonValue(static_cast<std::int64_t>(made))}});

  Workspace next = workspace;
  next.changes = ImmutableList<Change>(std::move(changes));
  next.bulkOps = withFirst(std::move(record), workspace.bulkOps, kBulkOpsCap);
  next.history = prependHistory(workspace.history, std::move(entry));
  return StagedBulkOperation{std::move(next), bulkOpId};
}

}  // namespace ozlyn
