// The readiness check before an update is prepared: what blocks it and what deserves a look.
// A query over staged listings; it changes nothing. Effective listings are built one at a time.
#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "export/detail/entry_check.h"
#include "export/export.h"
#include "money/white_space.h"
#include "validation/validation.h"

namespace ozlyn {
namespace {

ReadinessFinding listingFinding(Severity severity, std::string code, const Listing& listing,
                                std::string_view text) {
  std::string message = listing.title.str();
  message += ": ";
  message += text;
  return ReadinessFinding{severity, std::move(code), std::move(message), listing.id.str()};
}

ReadinessFinding overallFinding(std::string code, std::string message) {
  return ReadinessFinding{Severity::error, std::move(code), std::move(message), std::nullopt};
}

// True when an error finding already names the field of `issue`: the missing item id, or a
// listing issue of the same field (a price of 0 fails both rule sets; telling it once is enough).
bool alreadyReported(const ValidationIssue& issue, bool missingItemId,
                     const std::vector<ValidationIssue>& listingIssues) {
  if (issue.field == "itemId") return missingItemId;
  return std::any_of(listingIssues.begin(), listingIssues.end(), [&](const ValidationIssue& own) {
    return own.severity == Severity::error && own.field == issue.field;
  });
}

ReadinessStatus statusOf(const std::vector<ReadinessFinding>& findings) noexcept {
  ReadinessStatus status = ReadinessStatus::ready;
  for (const ReadinessFinding& finding : findings) {
    if (finding.severity == Severity::error) return ReadinessStatus::blocked;
    status = ReadinessStatus::warning;
  }
  return status;
}

// How often each item id was seen, and in which order ids first appeared.
class ItemIdCounts {
 public:
  explicit ItemIdCounts(std::size_t expected) { seen_.reserve(expected); }

  void add(std::string_view itemId) {
    auto [found, inserted] = seen_.try_emplace(std::string(itemId), Seen{0, seen_.size()});
    ++found->second.count;
  }

  // Ids seen more than once with their counts, in order of first appearance.
  [[nodiscard]] std::vector<std::pair<std::string, std::int64_t>> repeated() const {
    std::vector<std::pair<std::size_t, const std::string*>> order;
    for (const auto& [itemId, seen] : seen_) {
      if (seen.count > 1) order.emplace_back(seen.first, &itemId);
    }
    std::sort(order.begin(), order.end());
    std::vector<std::pair<std::string, std::int64_t>> result;
    for (const auto& [first, itemId] : order) result.emplace_back(*itemId, seen_.at(*itemId).count);
    return result;
  }

 private:
  struct Seen {
    std::int64_t count;
    std::size_t first;
  };
  std::unordered_map<std::string, Seen> seen_;
};

}  // namespace

std::string_view readinessStatusName(ReadinessStatus status) noexcept {
  switch (status) {
    case ReadinessStatus::ready:
      return "ready";
    case ReadinessStatus::warning:
      return "warning";
    case ReadinessStatus::blocked:
      return "blocked";
  }
  return "blocked";
}

ListingReadiness checkListingReadiness(const StagedListings::Item& item) {
  const Listing& listing = *item.listing;
  const EffectiveListing effective = applyChanges(listing, item.changes);
  ListingReadiness readiness;
  std::vector<ReadinessFinding>& findings = readiness.findings;
  readiness.itemId = trimWhiteSpace(effective.listing().itemId.view());
  readiness.exportableChanges =
      std::count_if(item.changes.begin(), item.changes.end(),
                    [](const Change* c) { return isExportableField(c->field); });

  const bool missingItemId = readiness.itemId.empty();
  if (missingItemId) {
    findings.push_back(
        listingFinding(Severity::error, "missing-item-id", listing, "missing eBay item ID"));
  }
  const std::vector<ValidationIssue> listingIssues =
      validateListing(listing.id, effective.listing());
  for (const ValidationIssue& issue : listingIssues) {
    findings.push_back(listingFinding(issue.severity, issue.code, listing, issue.message));
  }
  // What the generators' entry rules refuse leaves the listing out of the file while the
  // rest is written, so the seller is told beforehand.
  for (const ValidationIssue& issue : detail::entryRuleIssues(listing, item.changes)) {
    if (alreadyReported(issue, missingItemId, listingIssues)) continue;
    findings.push_back(listingFinding(Severity::warning, issue.code, listing,
                                      "left out of the update: " + issue.message));
  }
  if (readiness.exportableChanges == 0) {
    findings.push_back(listingFinding(Severity::warning, "no-exportable-changes", listing,
                                      "no price or quantity change to send"));
  }
  return readiness;
}

RevisionReadiness checkRevisionReadiness(const StagedListings& staged,
                                         std::span<const std::string> excluded) {
  const std::unordered_set<std::string_view> excludedIds(excluded.begin(), excluded.end());
  RevisionReadiness readiness;
  std::vector<ReadinessFinding>& findings = readiness.findings;
  ItemIdCounts itemIds(staged.items().size());
  for (const StagedListings::Item& item : staged.items()) {
    if (excludedIds.contains(item.listing->id.view())) continue;
    ++readiness.checkedListings;
    ListingReadiness listing = checkListingReadiness(item);
    if (!listing.itemId.empty()) itemIds.add(listing.itemId);
    readiness.exportableChanges += listing.exportableChanges;
    if (listing.exportableChanges > 0) ++readiness.exportableListings;
    std::move(listing.findings.begin(), listing.findings.end(), std::back_inserter(findings));
  }

  for (const auto& [itemId, count] : itemIds.repeated()) {
    findings.push_back(overallFinding(
        "duplicate-item-id", "Item ID " + itemId + " appears " + std::to_string(count) + " times"));
  }
  if (readiness.checkedListings == 0) {
    findings.push_back(
        overallFinding("nothing-included", "No listings are included in this update"));
  } else if (readiness.exportableChanges == 0) {
    findings.push_back(
        overallFinding("nothing-exportable", "No price or quantity changes are ready to send"));
  }
  readiness.status = statusOf(findings);
  return readiness;
}

}  // namespace ozlyn
