// Preparing a revision: the record of every staged listing and the generator input of those
// the user did not exclude. Pure; the store action records the result.
#include <unordered_set>

#include "export/detail/latest_values.h"
#include "export/export.h"
#include "state/ids.h"
#include "validation/validation.h"

namespace ozlyn {
namespace {

constexpr std::string_view kBlockingMessage =
    "Some listings were omitted; fix validation errors first.";

RevisionFileEntry fileEntryOf(const Listing& listing, std::span<const Change* const> changes,
                              std::vector<ValidationIssue> issues) {
  RevisionFileEntry entry;
  entry.listingId = listing.id;
  entry.itemId = listing.itemId;
  entry.sku = listing.sku;
  entry.title = listing.title;
  entry.categoryName = listing.categoryName;
  entry.currency = listing.currency;
  const std::string_view site = listing.rawSourceData.find("Listing site").value_or("");
  entry.listingSite = site.empty() ? Text("US") : Text(site);
  entry.changedKeys = distinctChangedFields(changes);
  entry.fields = detail::latestValues(changes);
  entry.issues = std::move(issues);
  return entry;
}

RevisionEntry revisionEntryOf(const Listing& listing, std::span<const Change* const> changes,
                              std::vector<ValidationIssue> issues, bool excludedByUser) {
  RevisionEntry entry;
  entry.listingId = listing.id.str();
  entry.itemId = listing.itemId.str();
  entry.sku = listing.sku.str();
  entry.title = listing.title.str();
  entry.changes.reserve(changes.size());
  for (const Change* change : changes) entry.changes.push_back(*change);
  entry.excluded = excludedByUser || hasBlockingIssue(issues);
  entry.issues = std::move(issues);
  return entry;
}

}  // namespace

PreparedRevision prepareRevision(const StagedListings& staged,
                                 std::span<const std::string> excluded, std::string_view formatId,
                                 std::chrono::system_clock::time_point now) {
  const std::unordered_set<std::string_view> excludedIds(excluded.begin(), excluded.end());
  PreparedRevision prepared;
  Revision& revision = prepared.revision;
  std::vector<RevisionEntry> entries;
  entries.reserve(staged.items().size());
  std::vector<RevisionFileEntry> input;
  input.reserve(staged.items().size());

  for (const StagedListings::Item& item : staged.items()) {
    const Listing& listing = *item.listing;
    std::vector<ValidationIssue> issues =
        validateListing(listing.id, applyChanges(listing, item.changes).listing());
    const bool excludedByUser = excludedIds.contains(listing.id.view());
    if (!excludedByUser) input.push_back(fileEntryOf(listing, item.changes, issues));
    entries.push_back(revisionEntryOf(listing, item.changes, std::move(issues), excludedByUser));
  }
  revision.entries = ImmutableList<RevisionEntry>(std::move(entries));

  prepared.artifact = buildRevisionFile(input, formatId, now);
  const RevisionArtifact& artifact = prepared.artifact;
  revision.id = makeId("rev");
  revision.createdAt = isoTimestamp(now);
  revision.format = artifact.format;
  revision.fileContent = artifact.content;
  revision.fileName = artifact.fileName;
  revision.listingCount = artifact.listingCount;
  revision.changeCount = artifact.changeCount;
  revision.excludedListingIds.assign(excluded.begin(), excluded.end());
  if (artifact.hasBlockingErrors) {
    ValidationIssue blocking;
    blocking.code = "blocking";
    blocking.message = std::string(kBlockingMessage);
    blocking.severity = Severity::error;
    revision.overallIssues.push_back(std::move(blocking));
  }
  return prepared;
}

}  // namespace ozlyn
