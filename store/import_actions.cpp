// The store side of importing: committing into the active workspace, and the import with
// progress, which reads on the caller's thread and commits on the store thread.
#include <exception>
#include <utility>

#include "store/store_actions.h"

namespace ozlyn {

// Builds the committed workspace from the active one and replaces it in a single update, then
// saves and announces the listings, imports and history slices; the workspace's name text goes
// into the commit.
ImportResult commitImport(StoreSession& session, const ParsedTable& table,
                          const ColumnMapping& mapping, std::string_view fileName) {
  StoreState& state = session.state;
  CommittedImport committed = commitImportInto(activeWorkspace(state), table, mapping, fileName,
                                               workspaceNameText(state.workspace));
  updateActiveWorkspace(state, std::move(committed.workspace));
  session.persist();
  session.changed({"listings", "imports", "history"});
  return std::move(committed.result);
}

// A missing error is written as JSON null, so every event carries all four keys.
JsonValue toJson(const ImportProgress& progress) {
  return JsonValue::Object{
      {"active", JsonValue(progress.active)},
      {"fileName", JsonValue(progress.fileName)},
      {"stage", JsonValue(progress.stage)},
      {"error", progress.error ? JsonValue(*progress.error) : JsonValue(nullptr)}};
}

ImportWithProgressOutcome importWithProgress(AppStore& store, const ImportFile& file) {
  ImportProgress progress{true, file.name, "parsing", std::nullopt};
  // Each call serializes progress as it stands at that moment, so a later stage change cannot
  // alter an event already queued on the store thread.
  const auto report = [&] {
    // Progress events go out through the store's sink, in order with its other events.
    store.run([event = toJson(progress)](StoreSession& session) {
      session.emit("ozlyn:import-progress", event);
    });
  };
  ImportWithProgressOutcome outcome;
  outcome.fileName = file.name;
  report();
  try {
    // Reading runs on the caller's thread; only the commit below is handed to the store thread,
    // and get() blocks until it finishes.
    ImportReading reading = importListings(file);
    progress.stage = "mapping";
    report();
    // Only an auto-mapped proposal is committed at once; otherwise the reading goes back to the
    // caller to choose a mapping, and nothing is committed.
    if (reading.proposal.autoMapped) {
      progress.stage = "committing";
      report();
      const ImportResult result =
          store
              .run([&reading, &file](StoreSession& session) {
                return commitImport(session, reading.table, reading.proposal.mapping, file.name);
              })
              .get();
      outcome.kind = ImportWithProgressOutcome::Kind::complete;
      outcome.listings = result.imported;
      outcome.columns = result.columns;
      outcome.skipped = result.skipped;
      outcome.warnings = result.warnings;
    } else {
      outcome.kind = ImportWithProgressOutcome::Kind::needsMapping;
      outcome.reading = std::move(reading);
    }
    // Resetting to the defaults reports the end of the run, on success here and on failure below.
    progress = ImportProgress{};
    report();
  } catch (const std::exception& error) {
    progress = ImportProgress{};
    progress.error = error.what();
    report();
    outcome.kind = ImportWithProgressOutcome::Kind::error;
    outcome.error = Error(codeOf(error), error.what());
  }
  return outcome;
}

}  // namespace ozlyn
