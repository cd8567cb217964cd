// Building a revision entry and the reasons to leave it out (see entry_check.h).
#include "export/detail/entry_check.h"

#include <algorithm>
#include <iterator>

#include "export/detail/latest_values.h"
#include "validation/validation.h"

namespace ozlyn::detail {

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
  entry.fields = latestValues(changes);
  entry.issues = std::move(issues);
  return entry;
}

std::vector<ValidationIssue> entryRuleIssues(const RevisionFileEntry& entry) {
  return validateRevisionEntry(entry.itemId, entry.changedKeys, entry.fields);
}

std::vector<ValidationIssue> entryRuleIssues(const Listing& listing,
                                             std::span<const Change* const> changes) {
  return validateRevisionEntry(listing.itemId, distinctChangedFields(changes),
                               latestValues(changes));
}

std::optional<OmittedListing> omissionOf(const RevisionFileEntry& entry) {
  std::vector<ValidationIssue> reasons;
  std::copy_if(entry.issues.begin(), entry.issues.end(), std::back_inserter(reasons),
               [](const ValidationIssue& issue) { return issue.severity == Severity::error; });
  for (ValidationIssue& issue : entryRuleIssues(entry)) reasons.push_back(std::move(issue));
  if (reasons.empty()) return std::nullopt;
  return OmittedListing{entry.listingId, entry.itemId, entry.title, std::move(reasons)};
}

}  // namespace ozlyn::detail
