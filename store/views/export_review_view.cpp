// Builds the Export screen's review view model. The readiness check is the export core's (it
// builds each included listing's effective listing once), kept between requests while the
// lists and exclusions are the same; the cards only apply a listing's price changes, for the
// price preview.
#include "store/views/export_review_view.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "editing/editing.h"
#include "export/export.h"
#include "money/money.h"
#include "state/count_words.h"
#include "store/views/detail/view_caches.h"
#include "store/views/detail/view_json.h"
#include "store/views/revision_summary.h"

namespace ozlyn {
namespace {

using views_detail::asCount;
using views_detail::countedWord;
using views_detail::pluralS;

// Filled by countChanges; these counts feed the header description, the held and excluded callout
// titles and the prepare button's label.
struct Counts {
  std::int64_t ready = 0;     // exportable change records of included listings
  std::int64_t held = 0;      // other change records of included listings
  std::int64_t listings = 0;  // included listings with an exportable change
  std::int64_t excluded = 0;  // listings with changes that are excluded
};

// One pass over the staged items. An excluded listing adds 1 to excluded however many changes it
// has, and its changes count as neither ready nor held. For example, an included listing with 3
// changes, 2 of them exportable, adds 2 to ready, 1 to held and 1 to listings.
Counts countChanges(const StagedListings& staged,
                    const std::unordered_set<std::string_view>& excluded) {
  Counts counts;
  for (const StagedListings::Item& item : staged.items()) {
    if (excluded.contains(item.listing->id.view())) {
      ++counts.excluded;
      continue;
    }
    const auto ready = std::count_if(item.changes.begin(), item.changes.end(),
                                     [](const Change* c) { return isExportableField(c->field); });
    counts.ready += ready;
    counts.held += asCount(item.changes.size()) - ready;
    // A listing whose changes are all held adds to held but not to listings.
    if (ready > 0) ++counts.listings;
  }
  return counts;
}

// listingId goes out as null for a finding that is not tied to one listing.
JsonValue findingJson(const ReadinessFinding& finding) {
  return JsonValue(JsonValue::Object{{"severity", JsonValue(enumName(finding.severity))},
                                     {"code", JsonValue(finding.code)},
                                     {"message", JsonValue(finding.message)},
                                     {"listingId", views_detail::textOrNull(finding.listingId)}});
}

// Only the ready status gets a count in its line; blocked and warning have fixed texts.
std::string statusLine(const RevisionReadiness& readiness) {
  switch (readiness.status) {
    case ReadinessStatus::blocked:
      return "Fix the errors below before preparing the file.";
    case ReadinessStatus::warning:
      return "The file can be prepared, but review these warnings first.";
    case ReadinessStatus::ready:
      break;
  }
  const std::int64_t n = readiness.exportableListings;
  // The verb agrees with the count through countNoun's singular and plural forms, so the sentence
  // reads correctly for 1 listing and for many.
  return countNoun(n, "listing is", "listings are") + " ready for Seller Hub.";
}

// Blocked and warning have their own badges, and ready falls through to "Ready".
std::string_view statusBadge(ReadinessStatus status) {
  switch (status) {
    case ReadinessStatus::blocked:
      return "Blocked";
    case ReadinessStatus::warning:
      return "Review";
    case ReadinessStatus::ready:
      break;
  }
  return "Ready";
}

// At most kFindingsShown findings are listed, in the readiness's own order, while findingCount
// keeps the full number. With 8 findings and 5 shown, the first 5 are sent and moreFindingsText
// counts the other 3.
JsonValue readinessJson(const RevisionReadiness& readiness) {
  JsonValue::Array shown;
  const std::size_t count = readiness.findings.size();
  for (std::size_t i = 0; i < std::min(count, kFindingsShown); ++i) {
    shown.push_back(findingJson(readiness.findings[i]));
  }
  // The comparison comes first because the sizes are unsigned, so subtracting 5 from a smaller
  // count would wrap around instead of giving 0.
  const auto more = asCount(count > kFindingsShown ? count - kFindingsShown : 0);
  return JsonValue(JsonValue::Object{
      {"status", JsonValue(readinessStatusName(readiness.status))},
      {"checkedListings", JsonValue(readiness.checkedListings)},
      {"exportableListings", JsonValue(readiness.exportableListings)},
      {"exportableChanges", JsonValue(readiness.exportableChanges)},
      {"findingCount", JsonValue(asCount(count))},
      {"findings", JsonValue(std::move(shown))},
      {"moreFindingsText",
       more > 0 ? JsonValue(countedWord(more, "more issue")) : JsonValue(nullptr)},
      {"checkedText", JsonValue(std::to_string(readiness.checkedListings) + " checked \u00B7 " +
                                countNoun(readiness.exportableChanges, "change", "changes"))},
      {"statusLine", JsonValue(statusLine(readiness))},
      {"badge", JsonValue(statusBadge(readiness.status))}});
}

// "Price preview: {stored} → {effective}" when the listing has a price change. Only the price
// (and currency) changes are applied: the rest of the effective listing is not needed here.
JsonValue pricePreview(const StagedListings::Item& item) {
  // Only price and currency changes are kept, so applyChanges builds just what the preview needs.
  std::vector<const Change*> priceChanges;
  for (const Change* change : item.changes) {
    if (change->field == "price" || change->field == "currency") priceChanges.push_back(change);
  }
  // A currency change with no price change gives no preview.
  const bool hasPriceChange = std::any_of(priceChanges.begin(), priceChanges.end(),
                                          [](const Change* c) { return c->field == "price"; });
  if (!hasPriceChange) return JsonValue(nullptr);
  const Listing& stored = *item.listing;
  // The before side formats the stored price in the stored currency, and the after side formats
  // the edited price in the edited currency, so a currency change shows in the preview too.
  const EffectiveListing effective = applyChanges(stored, priceChanges);
  const Listing& edited = effective.listing();
  return JsonValue("Price preview: " + formatMoney(stored.price.view(), stored.currency) +
                   " \u2192 " +
                   formatMoney(textOfValue(getFieldValue(edited, "price")), edited.currency));
}

// The listing's readiness findings, as the preflight would list them; none for an excluded
// listing, which the readiness does not check.
JsonValue::Array cardFindings(const StagedListings::Item& item, bool excluded) {
  JsonValue::Array findings;
  // An excluded card gets an empty findings array.
  if (excluded) return findings;
  // The check runs once for each card, so a window's cost grows with its own listings, not with
  // the whole list.
  for (const ReadinessFinding& finding : checkListingReadiness(item).findings) {
    findings.push_back(findingJson(finding));
  }
  return findings;
}

JsonValue cardJson(const StagedListings::Item& item, bool excluded) {
  const Listing& stored = *item.listing;
  // The changes are copied so they can be sorted oldest first by createdAt. stable_sort keeps the
  // staged order among changes that share a createdAt.
  std::vector<const Change*> changes(item.changes.begin(), item.changes.end());
  std::stable_sort(changes.begin(), changes.end(),
                   [](const Change* a, const Change* b) { return a->createdAt < b->createdAt; });
  JsonValue::Array rows;
  rows.reserve(changes.size());
  for (const Change* change : changes) {
    rows.emplace_back(
        JsonValue::Object{{"id", JsonValue(change->id)},
                          {"field", JsonValue(change->field)},
                          {"label", JsonValue(fieldLabel(change->field))},
                          {"beforeText", JsonValue(displayValue(change->before))},
                          {"afterText", JsonValue(displayValue(change->after))},
                          {"exportable", JsonValue(isExportableField(change->field))}});
  }
  const auto count = asCount(changes.size());
  // The title is copied once and used both for "title" and for the toggle label, for example
  // "Include {title} in export" when the listing is excluded.
  const std::string title = stored.title.str();
  return JsonValue(JsonValue::Object{
      {"listingId", JsonValue(stored.id.view())},
      {"title", JsonValue(title)},
      {"itemId", JsonValue(stored.itemId.view())},
      {"subtitle", JsonValue(stored.itemId.str() + " \u00B7 " + countedWord(count, "change"))},
      {"changeCount", JsonValue(count)},
      {"excluded", JsonValue(excluded)},
      {"toggleLabel", JsonValue((excluded ? "Include " : "Exclude ") + title +
                                (excluded ? " in export" : " from export"))},
      {"changes", JsonValue(std::move(rows))},
      {"pricePreview", pricePreview(item)},
      {"findings", JsonValue(cardFindings(item, excluded))}});
}

// Formats follow the order of revisionGenerators(); the first one also becomes defaultFormat in
// exportReviewView.
JsonValue formatsJson() {
  JsonValue::Array formats;
  for (const RevisionGenerator& generator : revisionGenerators()) {
    formats.emplace_back(JsonValue::Object{{"id", JsonValue(generator.id)},
                                           {"label", JsonValue(generator.label)},
                                           {"extension", JsonValue(generator.fileExtension)}});
  }
  return JsonValue(std::move(formats));
}

// Gives null when there is no last revision id, when it is not a string, or when no revision has
// that id; the revisions are searched in order.
JsonValue lastRevisionJson(const Workspace& workspace) {
  if (!workspace.lastRevisionId || !workspace.lastRevisionId->isString()) return JsonValue(nullptr);
  const std::string& id = workspace.lastRevisionId->asString();
  for (const Revision& revision : workspace.revisions) {
    if (revision.id == id) return revisionSummaryJson(revision);
  }
  return JsonValue(nullptr);
}

// The text names only success, rejected and attention; total and warning are sent as numbers only.
JsonValue lastResultJson(const std::optional<ResultSummary>& summary) {
  if (!summary) return JsonValue(nullptr);
  return JsonValue(JsonValue::Object{
      {"total", JsonValue(summary->total)},
      {"success", JsonValue(summary->success)},
      {"attention", JsonValue(summary->attention)},
      {"rejected", JsonValue(summary->rejected)},
      {"warning", JsonValue(summary->warning)},
      {"text", JsonValue(std::to_string(summary->success) + " updated, " +
                         std::to_string(summary->rejected) + " rejected, " +
                         std::to_string(summary->attention) + " need attention")}});
}

// pluralS makes "change" agree with the ready count: with ready = 1 no "s" is added. The excluded
// count and the sample marker are appended only when they apply.
std::string headerDescription(const Counts& counts, bool sample) {
  std::string text = std::to_string(counts.ready) + " price or quantity change" +
                     std::string(pluralS(counts.ready)) + " ready across " +
                     countedWord(counts.listings, "listing");
  if (counts.excluded > 0) text += " \u00B7 " + std::to_string(counts.excluded) + " excluded";
  if (sample) text += " \u00B7 sample data";
  return text;
}

// The window is cut to the list's size: a window starting at or past the end, or with from at or
// above to, gives no cards.
JsonValue cardsJson(const StagedListings& staged,
                    const std::unordered_set<std::string_view>& excluded, ViewWindow window) {
  const auto items = staged.items();
  JsonValue::Array cards;
  for (std::size_t index = window.from; index < std::min(window.to, items.size()); ++index) {
    cards.push_back(cardJson(items[index], excluded.contains(items[index].listing->id.view())));
  }
  return JsonValue(std::move(cards));
}

// The views point into the state's own id strings, so the set is valid only while the state is
// unchanged, which is for the length of one request.
std::unordered_set<std::string_view> excludedIds(const StoreState& state) {
  return {state.excludedListingIds.begin(), state.excludedListingIds.end()};
}

}  // namespace

// Uses the cached staged listings but never asks for the readiness, so scrolling costs only the
// window's cards. "from" is clamped to the card count, so the page knows where the returned cards
// start.
JsonValue exportReviewCards(StoreSession& session, ViewWindow window) {
  const StagedListings& staged =
      views_detail::viewCaches(session).stagedReview(activeWorkspace(session.state)).staged();
  const auto count = staged.items().size();
  return JsonValue(
      JsonValue::Object{{"cardCount", JsonValue(asCount(count))},
                        {"from", JsonValue(asCount(std::min(window.from, count)))},
                        {"cards", cardsJson(staged, excludedIds(session.state), window)}});
}

JsonValue exportReviewView(StoreSession& session, ViewWindow window,
                           std::chrono::system_clock::time_point now) {
  const StoreState& state = session.state;
  const Workspace& workspace = activeWorkspace(state);
  // The cached review is fetched before its readiness; the cache rebuilds it when the workspace's
  // lists are no longer the ones it was built from.
  views_detail::StagedReview& review = views_detail::viewCaches(session).stagedReview(workspace);
  const StagedListings& staged = review.staged();
  const std::unordered_set<std::string_view> excluded = excludedIds(state);
  // The readiness gets the exclusion list itself, while the counts use the set made from that same
  // list, so both agree on which listings are left out.
  const RevisionReadiness& readiness = review.readiness(state.excludedListingIds);
  const Counts counts = countChanges(staged, excluded);
  // Sample data means the demo workspace is the active one.
  const bool sample = state.workspace == WorkspaceName::demo;

  const auto items = staged.items();
  // canPrepare is false only for a blocked readiness; warnings still allow the file to be
  // prepared. defaultFormat reads the first generator, so there must be at least one.
  return JsonValue(JsonValue::Object{
      {"workspace", JsonValue(workspaceNameText(state.workspace))},
      {"isSample", JsonValue(sample)},
      {"hasChanges", JsonValue(!workspace.changes.empty())},
      {"readyCount", JsonValue(counts.ready)},
      {"heldCount", JsonValue(counts.held)},
      {"listingCount", JsonValue(counts.listings)},
      {"excludedCount", JsonValue(counts.excluded)},
      {"hasExclusions", JsonValue(!state.excludedListingIds.empty())},
      {"description", JsonValue(headerDescription(counts, sample))},
      {"readiness", readinessJson(readiness)},
      {"heldTitle", counts.held > 0
                        ? JsonValue(std::to_string(counts.held) + " other staged change" +
                                    std::string(pluralS(counts.held)) + " will stay in Ozlyn")
                        : JsonValue(nullptr)},
      {"excludedTitle", counts.excluded > 0
                            ? JsonValue(countedWord(counts.excluded, "listing") + " excluded")
                            : JsonValue(nullptr)},
      {"prepareLabel",
       JsonValue("Prepare eBay Update (" + countedWord(counts.ready, "change") + ")")},
      {"canPrepare", JsonValue(readiness.status != ReadinessStatus::blocked)},
      {"formats", formatsJson()},
      {"defaultFormat", JsonValue(revisionGenerators().front().id)},
      {"defaultFileName", JsonValue(revisionFileName("csv", now))},
      {"cardCount", JsonValue(asCount(items.size()))},
      {"from", JsonValue(asCount(std::min(window.from, items.size())))},
      {"cards", cardsJson(staged, excluded, window)},
      {"lastRevision", lastRevisionJson(workspace)},
      {"lastResult", lastResultJson(state.lastResultSummary)}});
}

}  // namespace ozlyn
