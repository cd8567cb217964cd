// The readiness check before an update is prepared: what blocks it and what deserves a look.
// A query over staged listings; it changes nothing.
#include <unordered_map>
#include <unordered_set>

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

ReadinessStatus statusOf(const std::vector<ReadinessFinding>& findings) noexcept {
  ReadinessStatus status = ReadinessStatus::ready;
  for (const ReadinessFinding& finding : findings) {
    if (finding.severity == Severity::error) return ReadinessStatus::blocked;
    status = ReadinessStatus::warning;
  }
  return status;
}

// Item ids in order of first appearance, each with how often it was seen.
class ItemIdCounts {
 public:
  void add(std::string_view itemId) {
    auto [found, inserted] = counts_.try_emplace(itemId, 0);
    if (inserted) order_.push_back(itemId);
    ++found->second;
  }
  template <class Visit>
  void forEachRepeated(Visit&& visit) const {
    for (std::string_view itemId : order_) {
      const std::int64_t count = counts_.at(itemId);
      if (count > 1) visit(itemId, count);
    }
  }

 private:
  std::unordered_map<std::string_view, std::int64_t> counts_;
  std::vector<std::string_view> order_;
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

RevisionReadiness checkRevisionReadiness(std::span<const ReadinessItem> items) {
  RevisionReadiness readiness;
  std::vector<ReadinessFinding>& findings = readiness.findings;
  ItemIdCounts itemIds;
  for (const ReadinessItem& item : items) {
    if (item.excluded) continue;
    ++readiness.checkedListings;
    const Listing& listing = *item.listing;

    const std::string_view itemId = trimWhiteSpace(item.effective->itemId.view());
    if (!itemId.empty()) itemIds.add(itemId);

    std::int64_t exportable = 0;
    for (const Change* change : item.changes) {
      if (isExportableField(change->field)) ++exportable;
    }
    readiness.exportableChanges += exportable;
    if (exportable > 0) ++readiness.exportableListings;

    if (itemId.empty()) {
      findings.push_back(
          listingFinding(Severity::error, "missing-item-id", listing, "missing eBay item ID"));
    }
    for (const ValidationIssue& issue : validateListing(listing.id, *item.effective)) {
      findings.push_back(listingFinding(issue.severity, issue.code, listing, issue.message));
    }
    if (exportable == 0) {
      findings.push_back(listingFinding(Severity::warning, "no-exportable-changes", listing,
                                        "no price or quantity change to send"));
    }
  }

  itemIds.forEachRepeated([&](std::string_view itemId, std::int64_t count) {
    findings.push_back(overallFinding(
        "duplicate-item-id",
        "Item ID " + std::string(itemId) + " appears " + std::to_string(count) + " times"));
  });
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

std::vector<ReadinessItem> readinessItems(const StagedListings& staged,
                                          std::span<const std::string> excluded) {
  const std::unordered_set<std::string_view> excludedIds(excluded.begin(), excluded.end());
  std::vector<ReadinessItem> items;
  items.reserve(staged.items().size());
  for (const StagedListings::Item& item : staged.items()) {
    items.push_back(ReadinessItem{item.listing, &item.effective.listing(), item.changes,
                                  excludedIds.contains(item.listing->id.view())});
  }
  return items;
}

}  // namespace ozlyn
