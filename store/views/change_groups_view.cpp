// Builds the Changes screen's view model: the groups in order (kept between requests while the
// lists are the same), then the cards of the groups in the window, each with its effective
// listing built once.
#include "store/views/change_groups_view.h"

#include <algorithm>

#include "editing/editing.h"
#include "state/count_words.h"
#include "store/views/detail/view_caches.h"
#include "store/views/detail/view_json.h"

namespace ozlyn {
namespace {

using views_detail::asCount;
using views_detail::countedWord;
using views_detail::ShownGroup;
using views_detail::textOrNull;

// Builds one row of a card. `differs` is false when before and after have the same JSON text,
// `invalid` is true only for an error verdict, and `bulk` is true only when a bulk operation made
// the change.
JsonValue changeRowJson(const Change& change) {
  const bool differs = !sameJsonText(change.before, change.after);
  return JsonValue(
      JsonValue::Object{{"id", JsonValue(change.id)},
                        {"field", JsonValue(change.field)},
                        {"label", JsonValue(fieldLabel(change.field))},
                        {"beforeText", JsonValue(displayValue(change.before))},
                        {"afterText", JsonValue(displayValue(change.after))},
                        {"differs", JsonValue(differs)},
                        {"invalid", JsonValue(change.validation.status == VerdictStatus::error)},
                        {"bulk", JsonValue(change.source.kind == ChangeSourceKind::bulk)},
                        {"createdAt", JsonValue(change.createdAt)}});
}

// Builds one card by applying the group's changes to its stored listing. The title and spec
// summary show the edited values, while the ids, the item id in the subtitle and the thumbnail
// come from the stored listing. An empty edited title falls back to the stored one. The effective
// listing is built on each call, so only cards inside the window pay for it.
JsonValue groupJson(const ShownGroup& group) {
  const Listing& stored = *group.listing;
  const EffectiveListing effective = applyChanges(stored, group.changes);
  const Listing& edited = effective.listing();
  const std::string summary = specSummary(edited);
  JsonValue::Array rows;
  rows.reserve(group.changes.size());
  for (const Change* change : group.changes) rows.push_back(changeRowJson(*change));
  return JsonValue(JsonValue::Object{
      {"listingId", JsonValue(stored.id.view())},
      {"itemId", JsonValue(stored.itemId.view())},
      {"title", JsonValue(edited.title.empty() ? stored.title.view() : edited.title.view())},
      {"summary", JsonValue(summary)},
      {"subtitle", JsonValue(stored.itemId.str() + " \u00B7 " + summary)},
      {"thumbnail", textOrNull(views_detail::firstWebImage(stored.images))},
      {"changeCount", JsonValue(asCount(group.changes.size()))},
      {"changes", JsonValue(std::move(rows))}});
}

// Lists only the bulk operations with `applied` set, in list order. countNoun picks the singular
// or plural noun for each count, and a middle dot joins the two counts.
JsonValue bulkOperationsJson(const ImmutableList<BulkOperation>& operations) {
  JsonValue::Array rows;
  for (const BulkOperation& operation : operations) {
    if (!operation.applied) continue;
    const auto listings = asCount(operation.listingIds.size());
    const auto changes = asCount(operation.changeIds.size());
    rows.emplace_back(JsonValue::Object{
        {"id", JsonValue(operation.id)},
        {"label", JsonValue(operation.label)},
        {"listingCount", JsonValue(listings)},
        {"changeCount", JsonValue(changes)},
        {"text", JsonValue(countNoun(listings, "listing", "listings") + " \u00B7 " +
                           countNoun(changes, "change", "changes"))}});
  }
  return JsonValue(std::move(rows));
}

}  // namespace

// The groups come from the session's view cache. That cache is reused while the workspace's
// changes and listings lists are the same ones, and the window only limits which groups become
// cards.
JsonValue changeGroupsView(StoreSession& session, ViewWindow window) {
  const StoreState& state = session.state;
  const Workspace& workspace = activeWorkspace(state);
  const std::span<const ShownGroup> groups =
      views_detail::viewCaches(session).changeGroups(workspace).groups();

  JsonValue::Array cards;
  // The end is clamped to the group count, so a window past the end yields no cards. For example,
  // from 5 to 10 with 7 groups builds cards 5 and 6.
  for (std::size_t index = window.from; index < std::min(window.to, groups.size()); ++index) {
    cards.push_back(groupJson(groups[index]));
  }

  // Counts cover the whole workspace, not the window. Groups leave out changes whose listing no
  // longer exists, so the change count can include changes that no shown listing accounts for.
  const auto changes = asCount(workspace.changes.size());
  const auto listings = asCount(groups.size());
  const bool sample = state.workspace == WorkspaceName::demo;
  std::string description = countedWord(changes, "change") + " across " +
                            countedWord(listings, "listing") + ". Nothing is sent to eBay yet.";
  if (sample) description += " \u00B7 sample data";

  // `from` is clamped the same way as the loop. It is the index of the first returned card, or the
  // group count when the window starts past the end.
  return JsonValue(JsonValue::Object{
      {"workspace", JsonValue(workspaceNameText(state.workspace))},
      {"isSample", JsonValue(sample)},
      {"changeCount", JsonValue(changes)},
      {"listingCount", JsonValue(listings)},
      {"description", JsonValue(std::move(description))},
      {"clearAllText", JsonValue("This will remove " + countedWord(changes, "staged change") +
                                 " across " + countedWord(listings, "listing") +
                                 ". Your original imported listings will remain unchanged.")},
      {"bulkOperations", bulkOperationsJson(workspace.bulkOps)},
      {"from", JsonValue(asCount(std::min(window.from, groups.size())))},
      {"groups", JsonValue(std::move(cards))}});
}

}  // namespace ozlyn
