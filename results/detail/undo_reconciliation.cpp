// undoableReconciliation and undoReconciliation: a "result" entry's meta read back into the
// listings and the change list.
#include <algorithm>
#include <cassert>
#include <iterator>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "editing/history.h"
#include "results/detail/reconciliation_meta.h"
#include "results/results.h"
#include "state/count_words.h"
#include "state/json_codec.h"
#include "state/listing_fields.h"

namespace ozlyn {
namespace {

using results_detail::kFileNameKey;
using results_detail::kReconciledFields;
using results_detail::kRestoreKey;
using results_detail::kUndoneKey;

const JsonValue::Array* restoreList(const HistoryEntry& entry) {
  const JsonValue* restore = entry.meta.find(kRestoreKey);
  return restore != nullptr && restore->isArray() ? &restore->asArray() : nullptr;
}

bool isUndone(const HistoryEntry& entry) {
  const JsonValue* undone = entry.meta.find(kUndoneKey);
  return undone != nullptr && undone->isBool() && undone->asBool();
}

std::string textMember(const JsonValue& value, std::string_view key) {
  const JsonValue* member = value.find(key);
  return member != nullptr && member->isString() ? member->asString() : std::string();
}

void restoreFields(Listing& listing, const JsonValue& previous) {
  for (const std::string_view field : kReconciledFields) {
    const JsonValue* value = previous.find(field);
    assignListingField(listing, field, value != nullptr ? FieldValue(*value) : std::nullopt);
  }
}

// `current` in its order with `restored` (sorted by createdAt) merged in: each restored change
// goes before the first current change made after it.
std::vector<Change> mergeByCreation(const ImmutableList<Change>& current,
                                    std::vector<Change> restored) {
  std::stable_sort(restored.begin(), restored.end(),
                   [](const Change& a, const Change& b) { return a.createdAt < b.createdAt; });
  std::vector<Change> merged;
  merged.reserve(current.size() + restored.size());
  auto next = restored.begin();
  for (const Change& change : current) {
    for (; next != restored.end() && !(change.createdAt < next->createdAt); ++next) {
      merged.push_back(std::move(*next));
    }
    merged.push_back(change);
  }
  std::move(next, restored.end(), std::back_inserter(merged));
  return merged;
}

HistoryEntry markedUndone(const HistoryEntry& entry) {
  HistoryEntry marked = entry;
  JsonValue::Object meta = entry.meta.asObject();
  meta.emplace_back(std::string(kUndoneKey), JsonValue(true));
  marked.meta = JsonValue(std::move(meta));
  return marked;
}

std::string restoredText(std::int64_t count) {
  return countNoun(count, "staged change", "staged changes") + " restored";
}

}  // namespace

std::optional<std::size_t> undoableReconciliation(const Workspace& workspace) {
  for (std::size_t i = 0; i < workspace.history.size(); ++i) {
    const HistoryEntry& entry = workspace.history[i];
    if (entry.kind != HistoryKind::result) continue;
    const JsonValue::Array* restore = restoreList(entry);
    if (restore == nullptr) return std::nullopt;
    if (!isUndone(entry) && !restore->empty()) return i;
  }
  return std::nullopt;
}

ReconciliationUndo undoReconciliation(const Workspace& workspace, std::size_t position) {
  // Any other entry may be undone already, or belong to an older report: undoing it would put
  // back values that later reports or edits replaced.
  assert(undoableReconciliation(workspace) == position && "not the reconciliation to undo");
  const HistoryEntry& entry = workspace.history[position];
  const JsonValue::Array* restore = restoreList(entry);
  ReconciliationUndo undo{workspace, 0};
  if (restore == nullptr) return undo;

  std::unordered_map<std::string_view, std::size_t> positions;
  positions.reserve(workspace.listings.size());
  for (std::size_t i = 0; i < workspace.listings.size(); ++i) {
    positions.try_emplace(workspace.listings[i].id.view(), i);
  }
  std::unordered_set<std::string_view> staged;
  staged.reserve(workspace.changes.size());
  for (const Change& change : workspace.changes) staged.insert(change.id);

  std::vector<Listing> listings = workspace.listings.toVector();
  std::vector<Change> restored;
  std::vector<std::string> refIds;
  for (const JsonValue& item : *restore) {
    const std::string listingId = textMember(item, "listingId");
    const auto found = positions.find(listingId);
    if (found == positions.end()) continue;  // the listing is gone; so are its changes
    const JsonValue* previous = item.find("previous");
    if (previous != nullptr) restoreFields(listings[found->second], *previous);
    refIds.push_back(listingId);
    const JsonValue* settled = item.find("settled");
    if (settled == nullptr || !settled->isArray()) continue;
    for (const JsonValue& stored : settled->asArray()) {
      std::optional<Change> change = recordFromJson<Change>(stored);
      if (change && !staged.contains(change->id)) restored.push_back(std::move(*change));
    }
  }
  undo.restoredChanges = static_cast<std::int64_t>(restored.size());

  const std::string fileName = textMember(entry.meta, kFileNameKey);
  HistoryEntry undoEntry = makeHistoryEntry(
      HistoryKind::undo, "Undid result report " + fileName, restoredText(undo.restoredChanges),
      std::move(refIds), JsonValue::Object{{"resultEntryId", JsonValue(entry.id)}});
  undo.workspace.listings = ImmutableList<Listing>(std::move(listings));
  undo.workspace.changes =
      ImmutableList<Change>(mergeByCreation(workspace.changes, std::move(restored)));
  undo.workspace.history = prependHistory(
      workspace.history.withReplaced(position, markedUndone(entry)), std::move(undoEntry));
  return undo;
}

}  // namespace ozlyn
