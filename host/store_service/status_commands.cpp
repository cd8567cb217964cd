// "storeStatus": what the shell needs before any screen — whether the store is ready, which
// workspace is shown, the sizes of its collections, the settings, and a stored inventory that
// could not be read.
#include <cstdint>

#include "host/store_service/detail/store_commands.h"
#include "state/json_codec.h"

namespace ozlyn::host::detail {
namespace {

JsonValue count(std::size_t size) {
  return JsonValue(static_cast<std::int64_t>(size));
}

JsonValue resultSummaryJson(const std::optional<ResultSummary>& summary) {
  if (!summary) return nullptr;
  return JsonValue::Object{{"total", summary->total},
                           {"success", summary->success},
                           {"warning", summary->warning},
                           {"attention", summary->attention},
                           {"rejected", summary->rejected}};
}

// A stored inventory that could not be read at start: why, and the database key that keeps it.
JsonValue unreadableJson(const std::optional<UnreadableInventory>& unreadable) {
  if (!unreadable) return nullptr;
  return JsonValue::Object{{"reason", unreadable->reason}, {"keptUnder", unreadable->keptUnder}};
}

JsonValue storeStatus(const StoreState& state, const PlatformAdapter& platform) {
  const Workspace& workspace = activeWorkspace(state);
  return JsonValue::Object{
      {"ready", state.ready},
      {"loading", state.loading},
      {"repo", state.repo},
      {"unsavedReason",
       state.unsavedReason.empty() ? JsonValue(nullptr) : JsonValue(state.unsavedReason)},
      {"unreadableInventory", unreadableJson(state.unreadableStoredInventory)},
      {"workspace", std::string(workspaceNameText(state.workspace))},
      {"isDesktop", platform.isDesktop()},
      {"listings", count(workspace.listings.size())},
      {"changes", count(workspace.changes.size())},
      {"imports", count(workspace.imports.size())},
      {"history", count(workspace.history.size())},
      {"bulkOps", count(workspace.bulkOps.size())},
      {"revisions", count(workspace.revisions.size())},
      {"excluded", count(state.excludedListingIds.size())},
      {"lastRevisionId", workspace.lastRevisionId.value_or(nullptr)},
      {"lastResultSummary", resultSummaryJson(state.lastResultSummary)},
      {"settings", recordToJson(state.settings)}};
}

}  // namespace

void addStatusCommands(StoreCommands& commands) {
  commands.emplace("storeStatus", [](StoreServiceContext& context, const StoreCall&) {
    return onStore(context, [&](StoreSession& session) {
      return storeStatus(session.state, context.platform);
    });
  });
}

}  // namespace ozlyn::host::detail
