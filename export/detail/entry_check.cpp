// Building a revision entry and the reasons to leave it out (see entry_check.h).
#include "export/detail/entry_check.h"

#include <algorithm>
#include <iterator>

#include "validation/validation.h"

namespace ozlyn::detail {
namespace {

// Each field's value after its latest change; a field whose latest value is absent has none.
JsonValue::Object latestValues(std::span<const Change* const> changes) {
  if (changes.size() == 1) {  // the common case needs no sort
    const Change& only = *changes.front();
    if (!only.after) return {};
    return JsonValue::Object{{only.field, *only.after}};
  }
  std::vector<const Change*> ordered(changes.begin(), changes.end());
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Change* a, const Change* b) { return a->createdAt < b->createdAt; });
  JsonValue::Object values;
  for (const Change* change : ordered) {
    const auto held = std::find_if(values.begin(), values.end(), [&](const JsonValue::Member& m) {
      return m.first == change->field;
    });
    if (!change->after) {
      if (held != values.end()) values.erase(held);
    } else if (held != values.end()) {
      held->second = *change->after;
    } else {
      values.emplace_back(change->field, *change->after);
    }
  }
  return values;
}

}  // namespace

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
