// Staging one bulk operation into a workspace: its changes, its record and its history entry,
// replaced together so the operation is either wholly staged or not at all.
#include <string_view>

#include "editing/bulk/bulk.h"
#include "editing/bulk/detail/bulk_values.h"
#include "editing/bulk/detail/flat_id_map.h"
#include "editing/editing.h"
#include "editing/history.h"
#include "state/capped_list.h"
#include "state/ids.h"
#include "validation/validation.h"

namespace ozlyn {
namespace {

// One pass over the items: a change for every item whose value changes and whose listing
// exists, appended to `changes`; returns the items' listing ids, each once, in first-seen order.
std::vector<std::string> appendChanges(std::vector<Change>& changes, const Workspace& workspace,
                                       std::span<const BulkItem> items,
                                       const ChangeSource& source) {
  // Every listing id of the workspace and of the items: whether the workspace has it, and
  // whether an item named it yet.
  struct Seen {
    bool exists = false;
    bool named = false;
  };
  detail::FlatIdMap<Seen> listingIds(workspace.listings.size() + items.size());
  for (const Listing& listing : workspace.listings)
    listingIds.findOrInsert(listing.id.view(), Seen{true, false});

  std::vector<std::string> named;
  for (const BulkItem& item : items) {
    Seen& seen = listingIds.findOrInsert(item.listingId, Seen{});
    if (!seen.named) named.push_back(item.listingId);
    seen.named = true;
    if (!seen.exists || sameJsonText(item.before, item.after)) continue;
    // `before` is what the dialog showed as current, not re-read from the listing.
    changes.push_back(makeChange(
        item.listingId, item.field, item.after, source,
        [&item](std::string_view) { return item.before; }, validateField));
  }
  return named;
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
  std::vector<std::string> listingIds = appendChanges(changes, workspace, items, source);
  const std::size_t made = changes.size() - firstNew;
  if (made == 0) return std::nullopt;

  BulkOperation record;
  record.id = bulkOpId;
  record.kind = operation.kind;
  record.label = operation.label;
  record.description = operation.description;
  record.listingIds = std::move(listingIds);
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
