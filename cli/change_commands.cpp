// changes, undo, clear-changes and history: the Changes screen's list and actions, and the log.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cli/detail/change_views.h"
#include "cli/detail/commands.h"
#include "cli/detail/output.h"
#include "editing/editing.h"
#include "state/enum_names.h"
#include "state/json_codec.h"
#include "store/change_actions.h"

namespace ozlyn::cli {
namespace {

struct ChangeWithItem {
  Change change;
  std::string itemId;  // empty when the listing is gone
};

std::vector<ChangeWithItem> stagedChanges(StoreSession& session) {
  const Workspace& workspace = activeWorkspace(session.state);
  std::unordered_map<std::string_view, std::string_view> itemIds;
  for (const Listing& listing : workspace.listings) itemIds.emplace(listing.id, listing.itemId);
  std::vector<ChangeWithItem> changes;
  changes.reserve(workspace.changes.size());
  for (const Change& change : workspace.changes) {
    const auto found = itemIds.find(change.listingId);
    changes.push_back(
        {change, found == itemIds.end() ? std::string() : std::string(found->second)});
  }
  return changes;
}

struct UndoOutcome {
  UndoneStep step = UndoneStep::nothing;
  std::size_t removed = 0;
  std::int64_t restored = 0;
  std::string description;
};

std::string_view stepName(UndoneStep step) {
  switch (step) {
    case UndoneStep::change:
      return "change";
    case UndoneStep::bulkOperation:
      return "bulkOperation";
    case UndoneStep::resultReport:
      return "resultReport";
    case UndoneStep::nothing:
      break;
  }
  return {};
}

// What undoLast removed, told by the changes that went.
std::string undoDescription(const std::vector<Change>& removed, const Workspace& workspace) {
  const Change& first = removed.front();
  if (first.source.kind == ChangeSourceKind::bulk && !workspace.history.empty()) {
    return workspace.history[0].title;  // undoBulkOp's entry: Undid "…" (n listings)
  }
  std::string itemId;
  for (const Listing& listing : workspace.listings) {
    if (listing.id == first.listingId) itemId = listing.itemId;
  }
  return "Undid " + fieldLabel(first.field) + " of item " + itemId + " (" +
         displayValue(first.after) + " back to " + displayValue(first.before) + ")";
}

}  // namespace

int runChanges(CommandContext& context) {
  const std::vector<ChangeWithItem> changes =
      context.inventory.run([](StoreSession& session) { return stagedChanges(session); });
  if (context.json()) {
    JsonValue::Array list;
    list.reserve(changes.size());
    for (const auto& [change, itemId] : changes) list.push_back(changeJson(change, itemId));
    printJson(JsonValue(std::move(list)));
    return kExitSuccess;
  }
  if (changes.empty()) {
    printLine("No staged changes.");
    return kExitSuccess;
  }
  std::vector<std::vector<std::string>> rows{changeHeading()};
  for (const auto& [change, itemId] : changes) rows.push_back(changeRow(change, itemId));
  printLine(tableText(rows));
  printLine(countText(changes.size(), "staged change") + ".");
  return kExitSuccess;
}

int runUndo(CommandContext& context) {
  const UndoOutcome outcome = context.inventory.run([](StoreSession& session) {
    const ImmutableList<Change> before = activeWorkspace(session.state).changes;
    UndoOutcome result;
    result.step = undoLast(session);
    const Workspace& workspace = activeWorkspace(session.state);
    if (result.step == UndoneStep::resultReport) {
      // undoResultReport's entry: "Undid result report …", "{n} staged changes restored".
      const HistoryEntry& entry = workspace.history[0];
      result.restored = static_cast<std::int64_t>(workspace.changes.size() - before.size());
      result.description = entry.title + " (" + entry.description.value_or("") + ")";
      return result;
    }
    std::unordered_set<std::string_view> kept;
    for (const Change& change : workspace.changes) kept.insert(change.id);
    std::vector<Change> removed;
    for (const Change& change : before) {
      if (!kept.contains(change.id)) removed.push_back(change);
    }
    result.removed = removed.size();
    if (!removed.empty()) result.description = undoDescription(removed, workspace);
    return result;
  });
  const bool undidSomething = outcome.step != UndoneStep::nothing;
  if (context.json()) {
    printJson(JsonValue::Object{
        {"step", undidSomething ? JsonValue(stepName(outcome.step)) : JsonValue(nullptr)},
        {"undone", JsonValue(static_cast<std::int64_t>(outcome.removed))},
        {"restored", JsonValue(outcome.restored)},
        {"title", undidSomething ? JsonValue(outcome.description) : JsonValue(nullptr)}});
    return kExitSuccess;
  }
  printLine(undidSomething ? terminalText(outcome.description) + "." : "Nothing to undo.");
  return kExitSuccess;
}

int runClearChanges(CommandContext& context) {
  const std::size_t cleared = context.inventory.run([](StoreSession& session) {
    const std::size_t count = activeWorkspace(session.state).changes.size();
    clearChanges(session);
    return count;
  });
  if (context.json()) {
    printJson(JsonValue::Object{{"cleared", JsonValue(static_cast<std::int64_t>(cleared))}});
  } else {
    printLine("Cleared all pending changes (" + std::to_string(cleared) + ").");
  }
  return kExitSuccess;
}

int runHistory(CommandContext& context) {
  const ImmutableList<HistoryEntry> history = context.inventory.run(
      [](StoreSession& session) { return activeWorkspace(session.state).history; });
  if (context.json()) {
    JsonValue::Array list;
    for (const HistoryEntry& entry : history) list.push_back(recordToJson(entry));
    printJson(JsonValue(std::move(list)));
    return kExitSuccess;
  }
  if (history.empty()) {
    printLine("The history is empty.");
    return kExitSuccess;
  }
  std::vector<std::vector<std::string>> rows{{"WHEN", "KIND", "WHAT"}};
  for (const HistoryEntry& entry : history) {
    rows.push_back({entry.createdAt, std::string(enumName(entry.kind)), entry.title});
  }
  printLine(tableText(rows));
  return kExitSuccess;
}

}  // namespace ozlyn::cli
