// Reading a chosen file and committing an import into a workspace: new listings appended, present
// ones left alone, the import record and history entry put first. Pure: the store decides which
// workspace and saves.
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "editing/history.h"
#include "import/import.h"
#include "state/capped_list.h"
#include "state/ids.h"
#include "state/state_document.h"

namespace ozlyn {
namespace {}  // namespace

ImportReading importListings(const ImportFile& file) {
  ImportReading reading{readTable(file), {}};
  const std::size_t slash = file.name.find_last_of("/\\");
  reading.table.file.name = slash == std::string::npos ? file.name : file.name.substr(slash + 1);
  reading.proposal = detectMapping(reading.table);
  return reading;
}

CommittedImport commitImportInto(const Workspace& target, const ParsedTable& table,
                                 const ColumnMapping& mapping, std::string_view fileName,
                                 std::string_view workspaceName) {
  const std::string importId = makeId("imp");
  BuildResult built = buildListings(table, mapping, kImportSource, importId);

  std::unordered_set<std::string_view> present;
  present.reserve(target.listings.size());
  for (const Listing& listing : target.listings) present.insert(listing.itemId.view());

  std::vector<Listing> listings = target.listings.toVector();
  std::vector<ListingSnapshot> snapshots = target.snapshots.toVector();
  listings.reserve(listings.size() + built.listings.size());
  snapshots.reserve(snapshots.size() + built.listings.size());
  std::vector<std::string> newIds;
  for (Listing& listing : built.listings) {
    if (present.contains(listing.itemId.view())) continue;
    listing.workspaceId = Text(workspaceName);
    snapshots.push_back(makeSnapshot(listing));
    newIds.push_back(listing.id.str());
    listings.push_back(std::move(listing));
  }

  ImportOutcome outcome;
  outcome.importId = importId;
  outcome.fileName = std::string(fileName);
  outcome.table = &table;
  outcome.mapping = mapping;
  outcome.diagnostics = built.diagnostics;
  outcome.newListingIds = std::move(newIds);
  outcome.builtCount = static_cast<std::int64_t>(built.listings.size());
  outcome.workspace = std::string(workspaceName);
  outcome.createdAt = nowIso();

  CommittedImport committed;
  committed.workspace = target;
  committed.workspace.listings = ImmutableList<Listing>(std::move(listings));
  committed.workspace.snapshots = ImmutableList<ListingSnapshot>(std::move(snapshots));
  committed.workspace.imports = withFirst(makeImportRecord(outcome), target.imports, kImportsCap);
  committed.workspace.history = prependHistory(target.history, makeImportHistoryEntry(outcome));

  const auto imported = static_cast<std::int64_t>(outcome.newListingIds.size());
  committed.result.importId = importId;
  committed.result.imported = imported;
  committed.result.skipped = outcome.builtCount - imported + built.diagnostics.skippedRows;
  committed.result.columns = static_cast<std::int64_t>(table.columnCount());
  committed.result.warnings = built.diagnostics.warnings;
  return committed;
}

}  // namespace ozlyn
