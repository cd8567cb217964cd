// Single changes, undo and the history log's own actions. Each builds the new lists from the
// active workspace and replaces them in one update, then requests a save.
#include "store/change_actions.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "editing/editing.h"
#include "editing/history.h"
#include "editing/photo_addition.h"
#include "editing/typed_value.h"
#include "money/money.h"
#include "state/count_words.h"
#include "store/result_actions.h"
#include "validation/validation.h"

namespace ozlyn {
namespace {

// Listing positions by id for the listings list searched last. Staging and undoing leave the
// listings list as it is, so the table is built once per change of that list instead of a scan
// of every listing per edit. Per thread, as actions run on the store thread; it holds the list
// by weak pointer, so it keeps no inventory alive, and its ids are read only while it lives.
class ListingPositions {
 public:
  const Listing* find(const ImmutableList<Listing>& listings, std::string_view listingId) {
    const std::shared_ptr<const void> storage = listings.storage();
    if (storage == nullptr) return nullptr;
    if (storage != indexed_.lock()) index(listings);
    const auto found = positions_.find(listingId);
    return found == positions_.end() ? nullptr : &listings[found->second];
  }

 private:
  void index(const ImmutableList<Listing>& listings) {
    positions_.clear();
    positions_.reserve(listings.size());
    std::size_t position = 0;
    for (const Listing& listing : listings) positions_.try_emplace(listing.id.view(), position++);
    indexed_ = listings.storage();
  }

  std::weak_ptr<const void> indexed_;
  std::unordered_map<std::string_view, std::size_t> positions_;  // the first of repeated ids
};

const Listing* findListing(const Workspace& workspace, std::string_view listingId) {
  thread_local ListingPositions positions;
  return positions.find(workspace.listings, listingId);
}

// The listing's own changes, in list order.
std::vector<Change> changesOf(const Workspace& workspace, std::string_view listingId) {
  std::vector<Change> own;
  for (const Change& change : workspace.changes) {
    if (change.listingId == listingId) own.push_back(change);
  }
  return own;
}

void replaceChanges(StoreSession& session, ImmutableList<Change> changes) {
  Workspace next = activeWorkspace(session.state);
  next.changes = std::move(changes);
  updateActiveWorkspace(session.state, std::move(next));
}

// Drops the active workspace's changes that `drop` selects; returns how many went. Nothing is
// replaced when none went, so an unchanged list stays the list the last save wrote.
template <class Drop>
std::size_t removeChanges(StoreSession& session, Drop drop) {
  const ImmutableList<Change>& changes = activeWorkspace(session.state).changes;
  ImmutableList<Change> kept = changes.withErasedWhere(drop);
  const std::size_t removed = changes.size() - kept.size();
  if (removed > 0) replaceChanges(session, std::move(kept));
  return removed;
}

void saveChanged(StoreSession& session, std::initializer_list<std::string_view> slices) {
  session.persist();
  session.changed(slices);
}

std::string countText(std::size_t count) {
  return std::to_string(count);
}

// What staging found: the listing's effective value, whether it staged, and the rules' message
// when they refused the value.
struct Staging {
  bool known = false;
  FieldValue before;
  Text currency;
  bool staged = false;
  std::string refusal;
};

std::string firstErrorMessage(const FieldVerdict& verdict) {
  for (const ValidationIssue& issue : verdict.issues) {
    if (issue.severity == Severity::error) return issue.message;
  }
  return {};
}

// Stages `value` unless the rules refuse it, the effective value already `holds` it, or
// `ask` (given the effective value) wants the person asked first.
template <class Holds, class Ask>
Staging stageManualChange(StoreSession& session, std::string_view listingId,
                          std::string_view fieldPath, const FieldValue& value, Holds holds,
                          Ask ask) {
  const Workspace& workspace = activeWorkspace(session.state);
  const Listing* listing = findListing(workspace, listingId);
  if (listing == nullptr) return {};
  const std::vector<Change> own = changesOf(workspace, listingId);
  const EffectiveListing effective = applyChanges(*listing, own);
  Change change = makeChange(
      listingId, fieldPath, value, ChangeSource{},
      [&](std::string_view path) { return getFieldValue(effective.listing(), path); },
      [](std::string_view id, std::string_view path, const FieldValue& after) {
        return validateField(id, path, after);
      });
  Staging staging{true, change.before, effective.listing().currency, false, {}};
  if (change.validation.status == VerdictStatus::error) {
    staging.refusal = firstErrorMessage(change.validation);
    return staging;
  }
  if (holds(change.before, change.after) || ask(change.before)) return staging;
  replaceChanges(session, workspace.changes.withAppended(std::move(change)));
  saveChanged(session, {"changes"});
  staging.staged = true;
  return staging;
}

// A stored price (text or number) as the person sees it.
std::string priceText(const FieldValue& value, std::string_view currency) {
  if (value && value->isNumber()) return formatMoney(value->asNumber(), currency);
  if (value && value->isString()) return formatMoney(value->asString(), currency);
  return formatMoney(std::nullopt, currency);
}

}  // namespace

bool setManualField(StoreSession& session, std::string_view listingId, std::string_view fieldPath,
                    const FieldValue& value) {
  return stageManualChange(session, listingId, fieldPath, value, sameJsonText,
                           [](const FieldValue&) { return false; })
      .staged;
}

TypedFieldResult setTypedField(StoreSession& session, std::string_view listingId,
                               std::string_view fieldPath, std::string_view text,
                               bool cutConfirmed) {
  const std::optional<JsonValue> typed = readTypedValue(fieldPath, text);
  if (!typed) {
    // No value to stage: the rules say why the text itself is none, where they can.
    std::string refusal = firstErrorMessage(validateField(listingId, fieldPath, JsonValue(text)));
    if (refusal.empty()) refusal = unreadableTextMessage(fieldPath);
    return {false, std::move(refusal), {}};
  }
  bool asked = false;
  const Staging staging = stageManualChange(
      session, listingId, fieldPath, typed,
      [&](const FieldValue& before, const FieldValue& after) {
        return holdsTypedValue(fieldPath, before, *after);
      },
      [&](const FieldValue& before) {
        asked = !cutConfirmed && isSuspectPriceCut(fieldPath, text, before);
        return asked;
      });
  TypedFieldResult result{staging.staged, staging.refusal, {}};
  if (asked) {
    result.cutToConfirm.emplace(priceText(staging.before, staging.currency),
                                priceText(*typed, staging.currency));
  }
  return result;
}

PhotoAdded addTypedPhoto(StoreSession& session, std::string_view listingId,
                         std::string_view typed) {
  const Workspace& workspace = activeWorkspace(session.state);
  const Listing* listing = findListing(workspace, listingId);
  if (listing == nullptr) return {};
  const std::vector<Change> own = changesOf(workspace, listingId);
  PhotoAddition addition =
      addPhotoAddress(getFieldValue(applyChanges(*listing, own).listing(), "images"), typed);
  if (addition.outcome != PhotoAddOutcome::added) return {addition.outcome, false};
  return {addition.outcome,
          setManualField(session, listingId, "images", std::move(addition.images))};
}

void undoChange(StoreSession& session, std::string_view changeId) {
  if (removeChanges(session, [&](const Change& change) { return change.id == changeId; }) > 0) {
    saveChanged(session, {"changes"});
  }
}

void undoListing(StoreSession& session, std::string_view listingId) {
  removeChanges(session, [&](const Change& change) { return change.listingId == listingId; });
  saveChanged(session, {"changes"});
}

void revertField(StoreSession& session, std::string_view listingId, std::string_view fieldPath) {
  removeChanges(session, [&](const Change& change) {
    return change.listingId == listingId && change.field == fieldPath;
  });
  saveChanged(session, {"changes"});
}

void clearChanges(StoreSession& session) {
  Workspace next = activeWorkspace(session.state);
  const std::size_t removed = next.changes.size();
  next.changes = ImmutableList<Change>();
  next.history = prependHistory(
      next.history, makeHistoryEntry(HistoryKind::undo,
                                     "Cleared all pending changes (" + countText(removed) + ")",
                                     std::nullopt, {}, JsonValue::Object{}));
  updateActiveWorkspace(session.state, std::move(next));
  saveChanged(session, {"changes", "history"});
}

void undoBulkOp(StoreSession& session, std::string_view bulkOpId) {
  removeChanges(session, [&](const Change& change) {
    return change.source.kind == ChangeSourceKind::bulk && change.source.bulkOpId == bulkOpId;
  });
  Workspace next = activeWorkspace(session.state);
  const auto found =
      std::find_if(next.bulkOps.begin(), next.bulkOps.end(),
                   [&](const BulkOperation& operation) { return operation.id == bulkOpId; });
  HistoryEntry entry;
  if (found != next.bulkOps.end()) {
    BulkOperation record = *found;
    record.applied = false;
    record.stored.forget("applied");  // written as false also where the stored record lacked it
    entry = makeHistoryEntry(
        HistoryKind::undo,
        "Undid \"" + record.label + "\" (" +
            countNoun(static_cast<std::int64_t>(record.listingIds.size()), "listing", "listings") +
            ")",
        std::nullopt, record.listingIds, JsonValue::Object{});
    next.bulkOps = next.bulkOps.withReplaced(static_cast<std::size_t>(found - next.bulkOps.begin()),
                                             std::move(record));
  } else {
    entry = makeHistoryEntry(HistoryKind::undo, "Undid bulk operation", std::nullopt, {},
                             JsonValue::Object{});
  }
  next.history = prependHistory(next.history, std::move(entry));
  updateActiveWorkspace(session.state, std::move(next));
  saveChanged(session, {"changes", "bulkOps", "history"});
}

UndoneStep undoLast(StoreSession& session) {
  const ImmutableList<Change> changes = activeWorkspace(session.state).changes;
  // The newest by createdAt; max_element keeps the first of equals, as wanted.
  const auto newest =
      std::max_element(changes.begin(), changes.end(),
                       [](const Change& a, const Change& b) { return a.createdAt < b.createdAt; });
  const std::optional<std::string> reconciledAt = undoableResultReportTime(session.state);
  if (reconciledAt && (newest == changes.end() || !(*reconciledAt < newest->createdAt))) {
    (void)undoResultReport(session);
    return UndoneStep::resultReport;
  }
  if (newest == changes.end()) return UndoneStep::nothing;
  if (newest->source.kind == ChangeSourceKind::bulk && newest->source.bulkOpId) {
    const std::string bulkOpId = *newest->source.bulkOpId;
    undoBulkOp(session, bulkOpId);
    return UndoneStep::bulkOperation;
  }
  replaceChanges(session, changes.withErased(static_cast<std::size_t>(newest - changes.begin())));
  saveChanged(session, {"changes"});
  return UndoneStep::change;
}

void clearHistory(StoreSession& session) {
  Workspace next = activeWorkspace(session.state);
  next.history = ImmutableList<HistoryEntry>();
  updateActiveWorkspace(session.state, std::move(next));
  saveChanged(session, {"history"});
}

std::vector<ValidationIssue> validationOf(const StoreState& state, std::string_view listingId) {
  const Workspace& workspace = activeWorkspace(state);
  const Listing* listing = findListing(workspace, listingId);
  if (listing == nullptr) return {};
  const std::vector<Change> own = changesOf(workspace, listingId);
  const EffectiveListing effective = applyChanges(*listing, own);
  return combinedIssues(listingId, validateListing(listingId, effective.listing()), own);
}

}  // namespace ozlyn
