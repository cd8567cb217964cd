// The application store's state: the document held in memory, the two workspaces and the fields
// that are never saved. Plain data and pure functions; the actor that owns one lives in
// app_store.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "results/results.h"
#include "state/records.h"
#include "store/repositories.h"

namespace ozlyn {

enum class WorkspaceName { real, demo };

// "real" or "demo".
[[nodiscard]] std::string_view workspaceNameText(WorkspaceName name) noexcept;

// Counts of the last result report read; never saved.
using ResultSummary = ResultCounts;

// The visible collections are not held twice: they are always the active workspace's stored
// copy (activeWorkspace), so the two can never disagree.
struct StoreState {
  JsonValue schemaVersion = 1;  // as loaded
  Settings settings;            // shared by both workspaces
  bool ready = false;
  bool loading = false;
  std::string repo = "none";  // "sqlite", "memory"; "none" before boot
  // Why this run's work will not be saved (the database could not be opened or read); empty
  // when it will be.
  std::string unsavedReason;
  WorkspaceName workspace = WorkspaceName::real;
  Workspace realWorkspace;                         // the only workspace ever saved
  std::optional<Workspace> demoWorkspace;          // never saved
  std::vector<std::string> excludedListingIds;     // never saved
  std::optional<ResultSummary> lastResultSummary;  // never saved
  // Set by boot when the stored inventory could not be read (the store then starts empty): why,
  // and the key that keeps the value. Cleared by a restore or clearUnreadableInventory. Never
  // saved.
  std::optional<UnreadableInventory> unreadableStoredInventory;
};

// The store before boot: the empty document, not ready, repository "none", the real workspace.
[[nodiscard]] StoreState initialStoreState();

// The collections every screen shows: the real workspace, or the demo one (empty when the demo
// workspace is active but was never made).
[[nodiscard]] const Workspace& activeWorkspace(const StoreState& state) noexcept;

// Makes `next` the active workspace's stored copy, and so the visible collections. Actions
// build `next` from activeWorkspace(state), never from another copy.
void updateActiveWorkspace(StoreState& state, Workspace next);

// What a save writes: schemaVersion 3, the real workspace (never the demo one), the settings.
[[nodiscard]] StateDocument documentForSave(const StoreState& state);

// What a backup holds: the in-memory schemaVersion, the real workspace, the settings.
[[nodiscard]] StateDocument backupContentOf(const StoreState& state);

// `current` with every field `partial` holds written over it (unknown members too).
[[nodiscard]] Settings mergeSettings(const Settings& current, const Settings& partial);

}  // namespace ozlyn
