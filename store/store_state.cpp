// The store state's pure helpers: the active workspace, the documents a save and a backup
// write, and merging settings.
#include "store/store_state.h"

#include <utility>

#include "state/state_document.h"

namespace ozlyn {

std::string_view workspaceNameText(WorkspaceName name) noexcept {
  // Only demo maps to "demo"; every other value reads as "real".
  return name == WorkspaceName::demo ? "demo" : "real";
}

StoreState initialStoreState() {
  // The initial settings, schema version and real workspace come from emptyState, so a fresh store
  // matches a freshly created document; demoWorkspace stays unset.
  StateDocument empty = emptyState();
  StoreState state;
  state.schemaVersion = std::move(empty.schemaVersion);
  state.settings = std::move(empty.settings);
  state.realWorkspace = std::move(empty.workspace);
  return state;
}

const Workspace& activeWorkspace(const StoreState& state) noexcept {
  if (state.workspace == WorkspaceName::real) return state.realWorkspace;
  // A function-local static empty workspace is returned when demo is active but never made, so the
  // reference stays valid for the whole program run.
  static const Workspace empty;
  return state.demoWorkspace ? *state.demoWorkspace : empty;
}

void updateActiveWorkspace(StoreState& state, Workspace next) {
  if (state.workspace == WorkspaceName::real) {
    state.realWorkspace = std::move(next);
  } else {
    // Assigning here engages demoWorkspace even when it was unset before.
    state.demoWorkspace = std::move(next);
  }
}

StateDocument documentForSave(const StoreState& state) {
  // A save always stamps kCurrentSchemaVersion, while a backup below keeps the version as loaded.
  return StateDocument{JsonValue(kCurrentSchemaVersion), state.realWorkspace, state.settings};
}

StateDocument backupContentOf(const StoreState& state) {
  return StateDocument{state.schemaVersion, state.realWorkspace, state.settings};
}

Settings mergeSettings(const Settings& current, const Settings& partial) {
  Settings merged = current;
  // Each field is taken only when partial holds a value; taking it also calls merged.stored.forget
  // for that field's name.
  const auto take = [&](std::string_view name, auto& field, const auto& given) {
    if (!given) return;
    field = given;
    merged.stored.forget(name);
  };
  take("theme", merged.theme, partial.theme);
  take("currency", merged.currency, partial.currency);
  take("defaultCondition", merged.defaultCondition, partial.defaultCondition);
  take("browserMode", merged.browserMode, partial.browserMode);
  take("explicitMarketing", merged.explicitMarketing, partial.explicitMarketing);
  // Unknown members of partial are set one by one on top of current's, replacing any member of the
  // same name.
  for (const auto& [name, value] : partial.stored.unknown()) merged.stored.setUnknown(name, value);
  return merged;
}

}  // namespace ozlyn
