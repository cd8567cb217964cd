// reconcileResults and countResults: result records matched to listings and recorded on them,
// and what eBay accepted settled. Lookups are hashed, so a 100,000-row report over as many
// listings takes one pass over each (and over the revisions' entries at the most).
#include <algorithm>
#include <string>
#include <unordered_set>

#include "editing/editing.h"
#include "editing/history.h"
#include "results/detail/reconciliation_meta.h"
#include "results/detail/record_matching.h"
#include "results/detail/sent_entries.h"
#include "results/results.h"
#include "state/count_words.h"
#include "state/listing_fields.h"

namespace ozlyn {
namespace {

using results_detail::kUnmatched;
using results_detail::SentEntries;
using results_detail::SentEntry;

bool is(std::string_view status, ResultStatus name) {
  return status == enumName(name);
}

std::string_view localStatusFor(std::string_view status) {
  return is(status, ResultStatus::success) ? enumName(LocalStatus::updated) : status;
}

std::string_view validationStateFor(std::string_view status) {
  if (is(status, ResultStatus::success)) return enumName(ValidationState::valid);
  if (is(status, ResultStatus::rejected)) return enumName(ValidationState::invalid);
  return enumName(ValidationState::warning);
}

bool settlesChanges(std::string_view status) {
  return is(status, ResultStatus::success) || is(status, ResultStatus::warning);
}

void recordOutcome(Listing& listing, const ListingResult& record) {
  listing.localStatus = localStatusFor(record.status);
  listing.result = record;
  listing.result->id = listing.id;
  listing.validationState = validationStateFor(record.status);
}

bool carries(const SentEntry& sent, std::string_view field) {
  return std::any_of(sent.values.begin(), sent.values.end(),
                     [&](const JsonValue::Member& member) { return member.first == field; });
}

const Change* copyInRevision(const RevisionEntry& entry, std::string_view changeId) {
  for (const Change& copy : entry.changes) {
    if (copy.id == changeId) return &copy;
  }
  return nullptr;
}

// The listing's staged changes that eBay received as they stand: in the revision, unchanged
// since, of a field the file carried. (An earlier change of a field that a later one in the same
// revision overwrote was sent too: the file carried their net value.)
std::vector<const Change*> sentChanges(std::span<const Change* const> own, const SentEntry& sent) {
  std::vector<const Change*> settled;
  for (const Change* change : own) {
    const Change* copy = copyInRevision(*sent.entry, change->id);
    if (copy != nullptr && copy->field == change->field && carries(sent, change->field) &&
        sameJsonText(copy->after, change->after)) {
      settled.push_back(change);
    }
  }
  return settled;
}

}  // namespace

ResultCounts countResults(const ResultParse& parse) {
  ResultCounts counts;
  counts.total = static_cast<std::int64_t>(parse.results.size());
  for (const ListingResult& record : parse.results) {
    if (is(record.status, ResultStatus::success)) ++counts.success;
    if (is(record.status, ResultStatus::warning)) ++counts.warning;
    if (is(record.status, ResultStatus::attention)) ++counts.attention;
    if (is(record.status, ResultStatus::rejected)) ++counts.rejected;
  }
  return counts;
}

Reconciliation reconcileResults(const Workspace& workspace, const ResultParse& parse,
                                std::string_view fileName, std::string_view workspaceName) {
  Reconciliation reconciled{workspace, {}};
  ReconciliationOutcome& outcome = reconciled.outcome;
  results_detail::RecordMatches matches =
      results_detail::matchRecords(workspace.listings, parse.results);
  outcome.ambiguousLabels = std::move(matches.ambiguousLabels);
  const std::vector<std::size_t>& recordOf = matches.recordOfListing;

  SentEntries sent;
  sent.reserve(workspace.listings.size());
  for (std::size_t i = 0; i < recordOf.size(); ++i) {
    if (recordOf[i] != kUnmatched) sent.try_emplace(workspace.listings[i].id.view());
  }
  results_detail::findSentEntries(workspace.revisions, sent);
  const ChangesByListing changesByListing(workspace.changes);

  std::vector<Listing> listings = workspace.listings.toVector();
  std::vector<std::string> touched;
  results_detail::RestoreList restore;
  std::unordered_set<const Change*> settled;
  for (std::size_t i = 0; i < listings.size(); ++i) {
    if (recordOf[i] == kUnmatched) continue;
    Listing& listing = listings[i];
    const ListingResult& record = parse.results[recordOf[i]];
    const SentEntry& sentEntry = sent.at(workspace.listings[i].id.view());
    std::vector<const Change*> settledHere;
    if (sentEntry.entry == nullptr) {
      ++outcome.nothingSent;
    } else if (settlesChanges(record.status)) {
      settledHere = sentChanges(changesByListing.changesOf(listing.id.view()), sentEntry);
    }
    restore.add(listing, settledHere);
    if (sentEntry.entry != nullptr && settlesChanges(record.status)) {
      // eBay holds what it accepted, whatever is staged locally since.
      for (const auto& [field, value] : sentEntry.values) assignListingField(listing, field, value);
    }
    recordOutcome(listing, record);
    settled.insert(settledHere.begin(), settledHere.end());
    touched.push_back(listing.id.str());
  }
  outcome.resolvedChanges = static_cast<std::int64_t>(settled.size());

  std::vector<Change> remaining;
  remaining.reserve(workspace.changes.size() - settled.size());
  for (const Change& change : workspace.changes) {
    if (!settled.contains(&change)) remaining.push_back(change);
  }

  const auto records = static_cast<std::int64_t>(parse.results.size());
  JsonValue::Array ambiguous(outcome.ambiguousLabels.begin(), outcome.ambiguousLabels.end());
  JsonValue::Object meta{{"records", JsonValue(records)},
                         {"resolved", JsonValue(outcome.resolvedChanges)},
                         {"workspace", JsonValue(workspaceName)},
                         {"nothingSent", JsonValue(outcome.nothingSent)},
                         {"ambiguousLabels", JsonValue(std::move(ambiguous))},
                         {std::string(results_detail::kFileNameKey), JsonValue(fileName)},
                         {std::string(results_detail::kRestoreKey), restore.finish()}};
  HistoryEntry entry =
      makeHistoryEntry(HistoryKind::result, "Processed result report " + std::string(fileName),
                       countNoun(records, "record", "records") + ", " +
                           std::to_string(parse.unknownRefs.size()) + " unmapped",
                       std::move(touched), JsonValue(std::move(meta)));

  reconciled.workspace.listings = ImmutableList<Listing>(std::move(listings));
  reconciled.workspace.changes = ImmutableList<Change>(std::move(remaining));
  reconciled.workspace.history = prependHistory(workspace.history, std::move(entry));
  return reconciled;
}

}  // namespace ozlyn
