// Boot, the workspace switches and settings: the store actions that decide which collections
// are shown and which are saved.
#include <utility>

#include "state/state_document.h"
#include "store/backups/backups.h"
#include "store/store_actions.h"

namespace ozlyn {
namespace {

// The sample inventory as a workspace: listings, snapshots, one import record and one history
// entry; empty when the sample yields no listing.
Workspace seededDemoWorkspace() {
  DemoSeed seed = buildDemoSeed();
  Workspace demo;
  if (seed.listings.empty()) return demo;
  demo.listings = ImmutableList<Listing>(std::move(seed.listings));
  demo.snapshots = ImmutableList<ListingSnapshot>(std::move(seed.snapshots));
  if (seed.importRecord)
    demo.imports = ImmutableList<ImportRecord>({std::move(*seed.importRecord)});
  if (seed.historyEntry)
    demo.history = ImmutableList<HistoryEntry>({std::move(*seed.historyEntry)});
  return demo;
}

// Leaving or entering a workspace forgets what belonged to the one shown before.
void forgetViewOfWorkspace(StoreState& state) {
  state.excludedListingIds.clear();
  state.lastResultSummary.reset();
}

}  // namespace

void boot(StoreSession& session) {
  if (session.state.ready || session.repository()) return;
  session.state.loading = true;
  std::shared_ptr<StateRepository> repository = session.options().createRepository();
  if (BackupFolder* backups = session.backups()) backups->belongTo(repository->inventoryId());
  std::optional<StateDocument> document;
  std::optional<UnreadableInventory> unreadable;
  try {
    document = repository->load();
    if (!document) unreadable = repository->unreadable();
  } catch (const Error& error) {
    if (error.code() != ErrorCode::storage_failed) throw;
    // Never save over an inventory that could not be read: work in memory for this run.
    session.log().warn(std::string("[ozlyn] sqlite unavailable, falling back to memory: ") +
                       error.what());
    repository = makeMemoryStandIn(error.what());
  }
  if (!document) document = emptyState();

  StoreState& state = session.state;
  state.schemaVersion = std::move(document->schemaVersion);
  state.settings = std::move(document->settings);
  state.realWorkspace = std::move(document->workspace);
  state.demoWorkspace.reset();
  state.workspace = WorkspaceName::real;
  state.excludedListingIds.clear();
  state.unreadableStoredInventory = std::move(unreadable);
  state.repo = std::string(repository->id());
  state.unsavedReason = std::string(repository->unsavedReason());
  state.ready = true;
  state.loading = false;
  session.useRepository(std::move(repository));
  session.changed({"all"});
}

void enterDemo(StoreSession& session) {
  StoreState& state = session.state;
  if (state.workspace == WorkspaceName::demo && state.demoWorkspace) return;
  if (!state.demoWorkspace) state.demoWorkspace = seededDemoWorkspace();
  state.workspace = WorkspaceName::demo;
  forgetViewOfWorkspace(state);
  session.changed({"all"});
}

void resetDemo(StoreSession& session) {
  StoreState& state = session.state;
  state.demoWorkspace = seededDemoWorkspace();
  state.workspace = WorkspaceName::demo;
  forgetViewOfWorkspace(state);
  session.changed({"all"});
}

void exitDemo(StoreSession& session) {
  session.state.workspace = WorkspaceName::real;
  forgetViewOfWorkspace(session.state);
  session.changed({"all"});
}

void clearRealWorkspace(StoreSession& session) {
  StoreState& state = session.state;
  state.realWorkspace = emptyWorkspace();
  if (state.workspace == WorkspaceName::real) forgetViewOfWorkspace(state);
  session.persist();
  session.changed({"all"});
}

bool clearUnreadableInventory(StoreSession& session) {
  StoreState& state = session.state;
  if (!state.unreadableStoredInventory) return false;
  state.unreadableStoredInventory.reset();
  session.persist();
  session.changed({"all"});
  return true;
}

void setSettings(StoreSession& session, const Settings& partial) {
  session.state.settings = mergeSettings(session.state.settings, partial);
  session.persist();
  session.changed({"settings"});
}

}  // namespace ozlyn
