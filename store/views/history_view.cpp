// Builds the History screen's view model; one pass over the log (200 entries at most).
#include "store/views/history_view.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "store/views/detail/view_json.h"
#include "store/views/local_dates.h"

namespace ozlyn {
namespace {

using views_detail::asCount;

// The label and icon colour role shown for one history kind.
struct KindLook {
  std::string_view label;
  std::string_view tone;  // the colour role of its icon
};

// The system kind breaks out to the shared fallback, which also answers for any value the switch
// does not list.
KindLook lookOf(HistoryKind kind) noexcept {
  switch (kind) {
    case HistoryKind::import:
      return {"Import", "accent"};
    case HistoryKind::bulk:
      return {"Bulk operation", "warning"};
    case HistoryKind::revision:
      return {"Revision file", "success"};
    case HistoryKind::result:
      return {"Result report", "success"};
    case HistoryKind::undo:
      return {"Undo", "muted"};
    case HistoryKind::templates:
      return {"Template", "muted"};
    case HistoryKind::system:
      break;
    case HistoryKind::restore:
      return {"Restore", "success"};
  }
  return {"System", "faint"};
}

// Only the number of referenced ids is sent, not the ids themselves.
JsonValue entryJson(const HistoryEntry& entry) {
  const KindLook look = lookOf(entry.kind);
  return JsonValue(JsonValue::Object{{"id", JsonValue(entry.id)},
                                     {"kind", JsonValue(enumName(entry.kind))},
                                     {"kindLabel", JsonValue(look.label)},
                                     {"tone", JsonValue(look.tone)},
                                     {"title", JsonValue(entry.title)},
                                     {"description", views_detail::textOrNull(entry.description)},
                                     {"createdAt", JsonValue(entry.createdAt)},
                                     {"refCount", JsonValue(asCount(entry.refIds.size()))}});
}

// One day's group, built in the order its entries appear in the log.
struct Group {
  std::string key;  // the local date, or the timestamp itself when it cannot be read
  std::optional<std::string> date;
  JsonValue::Array entries;
};

}  // namespace

JsonValue historyView(StoreSession& session) {
  const StoreState& state = session.state;
  const Workspace& workspace = activeWorkspace(state);
  std::vector<Group> groups;
  for (const HistoryEntry& entry : workspace.history) {
    std::optional<std::string> date = localDateOf(entry.createdAt);
    // An entry whose timestamp cannot be read as a local date is grouped under the raw timestamp,
    // so two such entries share a group only when their timestamps are exactly equal.
    std::string key = date ? *date : entry.createdAt;
    // The search runs over every group, not just the last one, so entries of the same day join one
    // group even when other days come between them in the log.
    auto found =
        std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.key == key; });
    if (found == groups.end()) {
      groups.push_back(Group{std::move(key), std::move(date), {}});
      // The group is found again after push_back because push_back may move the vector's elements.
      found = std::prev(groups.end());
    }
    found->entries.push_back(entryJson(entry));
  }

  JsonValue::Array groupsJson;
  groupsJson.reserve(groups.size());
  for (Group& group : groups) {
    // Each group has at least one entry, since a group is only made while adding one, so front()
    // is valid. firstCreatedAt is read before the entries are moved in the next member; the
    // elements of a braced list are evaluated in order.
    groupsJson.emplace_back(
        JsonValue::Object{{"date", views_detail::textOrNull(group.date)},
                          {"firstCreatedAt", *group.entries.front().find("createdAt")},
                          {"entries", JsonValue(std::move(group.entries))}});
  }
  return JsonValue(JsonValue::Object{{"workspace", JsonValue(workspaceNameText(state.workspace))},
                                     {"count", JsonValue(asCount(workspace.history.size()))},
                                     {"canClear", JsonValue(!workspace.history.empty())},
                                     {"groups", JsonValue(std::move(groupsJson))}});
}

}  // namespace ozlyn
