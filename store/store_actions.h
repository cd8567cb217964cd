// The application store's actions for boot, workspaces, settings and imports; the other kinds
// have their own *_actions.h beside this one. Each takes the StoreSession and runs on the store
// thread (AppStore::run); the few that read files or write backups say where their slow part
// runs. Data-changing actions request a save.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors/error.h"
#include "import/import.h"
#include "store/app_store.h"

namespace ozlyn {

// ---- Boot, workspaces, settings ----------------------------------------------------------------

// Picks the repository, loads the document (the empty one when nothing is stored or the stored
// one cannot be read: unreadableStoredInventory then says why) and fills the real workspace.
// The backups folder learns the inventory's identifier. Boot runs once: later calls change nothing
// (a second load would drop what was changed since).
void boot(StoreSession& session);

// The sample workspace: resumed when it exists, otherwise seeded from the sample export.
void enterDemo(StoreSession& session);
// A freshly seeded sample workspace, shown at once.
void resetDemo(StoreSession& session);
void exitDemo(StoreSession& session);
// Empties the real inventory (the sample workspace, when shown, stays) and saves.
void clearRealWorkspace(StoreSession& session);
// After a boot that found the stored inventory unreadable: takes the inventory as it is now
// (empty, unless something was added since) as the one to keep and saves it over the stored
// value, which stays kept where boot put it. False, and nothing done, when boot read it.
bool clearUnreadableInventory(StoreSession& session);
// Merges the given settings over the current ones and saves.
void setSettings(StoreSession& session, const Settings& partial);

// ---- Imports -----------------------------------------------------------------------------------

// Commits a table into the active workspace and saves (the demo workspace is never written).
ImportResult commitImport(StoreSession& session, const ParsedTable& table,
                          const ColumnMapping& mapping, std::string_view fileName);

// The import progress the page shows while importWithProgress runs ("ozlyn:import-progress").
struct ImportProgress {
  bool active = false;
  std::string fileName;
  std::string stage = "parsing";  // "parsing", "mapping", "committing"
  std::optional<std::string> error;
};
[[nodiscard]] JsonValue toJson(const ImportProgress& progress);

struct ImportWithProgressOutcome {
  enum class Kind { complete, needsMapping, error };
  Kind kind = Kind::error;
  std::string fileName;
  // complete
  std::int64_t listings = 0;  // new listings
  std::int64_t columns = 0;
  std::int64_t skipped = 0;
  std::vector<std::string> warnings;
  // needsMapping
  std::optional<ImportReading> reading;
  // error
  std::optional<Error> error;
};

// Reads the file on the calling thread (not the store's, so other actions go on meanwhile) and
// commits at once on the store thread when the proposal maps the item ID and the title. Pushes
// "ozlyn:import-progress" events for each stage and, last, an inactive one. Never throws: a
// failure is the "error" outcome, and nothing is committed.
[[nodiscard]] ImportWithProgressOutcome importWithProgress(AppStore& store, const ImportFile& file);

}  // namespace ozlyn
