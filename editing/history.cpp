// Making history entries and adding them to the capped log.
#include "editing/history.h"

#include <utility>

#include "state/capped_list.h"
#include "state/ids.h"

namespace ozlyn {

// Gets a fresh "hist" id and the current time stamp; every other value the caller passes is moved
// in as given.
HistoryEntry makeHistoryEntry(HistoryKind kind, std::string title,
                              std::optional<std::string> description,
                              std::vector<std::string> refIds, JsonValue meta) {
  HistoryEntry entry;
  entry.id = makeId("hist");
  entry.kind = kind;
  entry.title = std::move(title);
  entry.description = std::move(description);
  entry.createdAt = nowIso();
  entry.refIds = std::move(refIds);
  entry.meta = std::move(meta);
  return entry;
}

// Leaves `history` untouched and returns a new list via withFirst. Once the list holds kHistoryCap
// entries, each new entry pushes the oldest one off the end.
ImmutableList<HistoryEntry> prependHistory(const ImmutableList<HistoryEntry>& history,
                                           HistoryEntry entry) {
  return withFirst(std::move(entry), history, kHistoryCap);
}

}  // namespace ozlyn
