// reconcileResults and countResults: result records matched to listings and recorded on them.
// Listings are looked up by lower-cased item ID and custom label, so a 100,000-row report over
// as many listings takes one pass over each.
#include <string>
#include <unordered_set>

#include "editing/history.h"
#include "results/detail/key_index.h"
#include "results/results.h"
#include "state/count_words.h"

namespace ozlyn {
namespace {

using results_detail::KeyIndex;

constexpr std::size_t kUnmatched = static_cast<std::size_t>(-1);

// For each listing, the index of the first record (in report order) that finds it. Of
// listings that share a key, the later one is found.
std::vector<std::size_t> firstRecordPerListing(const ImmutableList<Listing>& listings,
                                               const std::vector<ListingResult>& records) {
  KeyIndex byItemId, bySku;
  byItemId.reserve(listings.size());
  bySku.reserve(listings.size());
  for (std::size_t i = 0; i < listings.size(); ++i) {
    byItemId.assign(listings[i].itemId, i);
    if (!listings[i].sku.empty()) bySku.assign(listings[i].sku, i);
  }
  std::vector<std::size_t> matched(listings.size(), kUnmatched);
  const auto claim = [&](const KeyIndex& lookup, const Text& key, std::size_t record) {
    if (key.empty()) return;
    const std::optional<std::size_t> found = lookup.find(key);
    if (found && matched[*found] == kUnmatched) matched[*found] = record;
  };
  for (std::size_t r = 0; r < records.size(); ++r) {
    claim(byItemId, records[r].itemId, r);
    claim(bySku, records[r].sku, r);
  }
  return matched;
}

std::string_view localStatusFor(std::string_view status) {
  return status == "success" ? std::string_view("updated") : status;
}

std::string_view validationStateFor(std::string_view status) {
  if (status == "success") return "valid";
  if (status == "rejected") return "invalid";
  return "warning";
}

bool settlesChanges(std::string_view status) {
  return status == "success" || status == "warning";
}

void recordOutcome(Listing& listing, const ListingResult& record) {
  listing.localStatus = localStatusFor(record.status);
  listing.result = record;
  listing.result->id = listing.id;
  listing.validationState = validationStateFor(record.status);
}

}  // namespace

ResultCounts countResults(const ResultParse& parse) {
  ResultCounts counts;
  counts.total = static_cast<std::int64_t>(parse.results.size());
  for (const ListingResult& record : parse.results) {
    if (record.status == "success") ++counts.success;
    if (record.status == "warning") ++counts.warning;
    if (record.status == "attention") ++counts.attention;
    if (record.status == "rejected") ++counts.rejected;
  }
  return counts;
}

Reconciliation reconcileResults(const Workspace& workspace, const ResultParse& parse,
                                std::string_view fileName, std::string_view workspaceName) {
  Reconciliation outcome{workspace, 0};
  const std::vector<std::size_t> matched = firstRecordPerListing(workspace.listings, parse.results);
  std::vector<Listing> listings = workspace.listings.toVector();
  std::vector<std::string> touched;
  touched.reserve(listings.size());
  std::unordered_set<std::string_view> settled;  // views of the listings' ids
  settled.reserve(listings.size());
  for (std::size_t i = 0; i < listings.size(); ++i) {
    if (matched[i] == kUnmatched) continue;
    const ListingResult& record = parse.results[matched[i]];
    recordOutcome(listings[i], record);
    if (settlesChanges(record.status)) settled.insert(workspace.listings[i].id.view());
    touched.push_back(listings[i].id.str());
  }

  std::vector<Change> remaining;
  remaining.reserve(workspace.changes.size());
  for (const Change& change : workspace.changes) {
    if (settled.contains(change.listingId)) {
      ++outcome.resolvedChanges;
    } else {
      remaining.push_back(change);
    }
  }

  const auto records = static_cast<std::int64_t>(parse.results.size());
  JsonValue::Object meta{{"records", JsonValue(records)},
                         {"resolved", JsonValue(outcome.resolvedChanges)},
                         {"workspace", JsonValue(std::string(workspaceName))}};
  HistoryEntry entry =
      makeHistoryEntry(HistoryKind::result, "Processed result report " + std::string(fileName),
                       countNoun(records, "record", "records") + ", " +
                           std::to_string(parse.unknownRefs.size()) + " unmapped",
                       std::move(touched), JsonValue(std::move(meta)));

  outcome.workspace.listings = ImmutableList<Listing>(std::move(listings));
  outcome.workspace.changes = ImmutableList<Change>(std::move(remaining));
  outcome.workspace.history = prependHistory(workspace.history, std::move(entry));
  return outcome;
}

}  // namespace ozlyn
