// The store's export actions (see revision_actions.h). The work is done by export/; these only
// read the active workspace and replace its collections.
#include "store/revision_actions.h"

#include <algorithm>
#include <utility>

#include "editing/history.h"
#include "state/capped_list.h"
#include "state/count_words.h"

namespace ozlyn {
namespace {

// One listing id is collected per revision entry, in entry order; a listing that appears in
// several entries is listed that many times.
HistoryEntry revisionHistoryEntry(const Revision& revision, std::string_view workspace) {
  std::vector<std::string> listingIds;
  listingIds.reserve(revision.entries.size());
  for (const RevisionEntry& entry : revision.entries) listingIds.push_back(entry.listingId);
  HistoryEntry entry = makeHistoryEntry(
      HistoryKind::revision,
      "Prepared eBay update: " + countNoun(revision.changeCount, "change", "changes") + " across " +
          countNoun(revision.listingCount, "listing", "listings"),
      revision.fileName, std::move(listingIds),
      JsonValue::Object{{"changes", JsonValue(revision.changeCount)},
                        {"workspace", JsonValue(workspace)}});
  // The entry's own creation time is replaced with the revision's, so the history line and the
  // revision carry the same timestamp.
  entry.createdAt = revision.createdAt;
  return entry;
}

}  // namespace

void toggleExcluded(StoreSession& session, std::string_view listingId) {
  std::vector<std::string>& excluded = session.state.excludedListingIds;
  // A listing id already present is removed and a missing one is appended, so two toggles of the
  // same id leave the list as it was.
  const auto found = std::find(excluded.begin(), excluded.end(), listingId);
  if (found != excluded.end()) {
    excluded.erase(found);
  } else {
    excluded.emplace_back(listingId);
  }
  // No persist here: exclusions are not part of the saved document, only the "exclusions" view is
  // told.
  session.changed({"exclusions"});
}

void clearExclusions(StoreSession& session) {
  session.state.excludedListingIds.clear();
  session.changed({"exclusions"});
}

RevisionReadiness checkRevisionReadiness(StoreSession& session) {
  const StagedListings staged(activeWorkspace(session.state));
  return checkRevisionReadiness(staged, session.state.excludedListingIds);
}

PreparedRevision prepareRevisionFile(StoreSession& session, std::string_view formatId,
                                     std::chrono::system_clock::time_point now) {
  const StagedListings staged(activeWorkspace(session.state));
  return prepareRevision(staged, session.state.excludedListingIds, formatId, now);
}

RevisionPreparation recordRevision(StoreSession& session, PreparedRevision prepared) {
  StoreState& state = session.state;
  // The id is copied now because prepared.revision is moved into the list below and can no longer
  // be read after that.
  const std::string id = prepared.revision.id;
  Workspace next = activeWorkspace(state);
  next.history = prependHistory(
      next.history, revisionHistoryEntry(prepared.revision, workspaceNameText(state.workspace)));
  next.lastRevisionId = JsonValue(id);
  // withFirst puts the new revision at the front and trims the list to kRevisionsCap, so index 0
  // is always the one just recorded.
  next.revisions = withFirst(std::move(prepared.revision), next.revisions, kRevisionsCap);
  // The aliasing shared_ptr shares ownership of the revisions' storage but points at element 0, so
  // the caller keeps this revision alive without copying it, even after later updates replace the
  // workspace.
  RevisionPreparation result{
      id, std::move(prepared.artifact),
      std::shared_ptr<const Revision>(next.revisions.storage(), &next.revisions[0])};
  updateActiveWorkspace(state, std::move(next));
  session.persist();
  session.changed({"revisions", "history"});
  return result;
}

RevisionPreparation generateRevisionFile(StoreSession& session, std::string_view formatId,
                                         std::chrono::system_clock::time_point now) {
  // Preparing and recording run in one store action, so the exclusions and staged changes the file
  // was built from are the ones recorded.
  return recordRevision(session, prepareRevisionFile(session, formatId, now));
}

}  // namespace ozlyn
