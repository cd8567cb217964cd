// The application store's export actions: excluding listings from the next update, the
// readiness query, and preparing an update (the revision file and its record). The formats and
// checks themselves are in export/export.h; saving the file is the platform's job.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "export/export.h"
#include "store/app_store.h"

namespace ozlyn {

// Adds the listing to the exclusions, or takes it out when it is there. Exclusions are never
// saved: they last until the workspace is switched or replaced.
void toggleExcluded(StoreSession& session, std::string_view listingId);
void clearExclusions(StoreSession& session);

// The readiness of the active workspace's staged changes, with the current exclusions.
[[nodiscard]] RevisionReadiness checkRevisionReadiness(StoreSession& session);

// What the export screen gets back from preparing an update.
struct RevisionPreparation {
  std::string id;  // the revision's
  RevisionArtifact artifact;
  // The recorded revision, shared with the workspace's list rather than copied (it holds a copy
  // of every staged change). Immutable, so safe to read on any thread.
  std::shared_ptr<const Revision> session;
};

// The file of the generator `formatId` names (the default one for an unknown id) from the
// staged changes of the listings not excluded, and the revision that records it. Changes
// nothing: a caller that must put the file somewhere first records it afterwards.
[[nodiscard]] PreparedRevision prepareRevisionFile(
    StoreSession& session, std::string_view formatId = kSellerHubFormat,
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

// Records a prepared revision first in `revisions` (newest 50 kept) as `lastRevisionId` with a
// "revision" history entry, and saves. Staged changes stay as they are.
RevisionPreparation recordRevision(StoreSession& session, PreparedRevision prepared);

// prepareRevisionFile, then recordRevision: the window's Prepare, whose file is saved later
// from the record.
RevisionPreparation generateRevisionFile(
    StoreSession& session, std::string_view formatId = kSellerHubFormat,
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace ozlyn
