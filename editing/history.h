// The history log's entries: how an action makes one and puts it first in the log, which keeps
// the newest 200. The texts of each kind belong to the action that writes it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "state/records.h"

namespace ozlyn {

// A new entry ("hist_…", made now).
[[nodiscard]] HistoryEntry makeHistoryEntry(HistoryKind kind, std::string title,
                                            std::optional<std::string> description,
                                            std::vector<std::string> refIds,
                                            JsonValue meta = JsonValue::Object{});

// `entry` first, then `history`, cut to the newest 200.
[[nodiscard]] ImmutableList<HistoryEntry> prependHistory(const ImmutableList<HistoryEntry>& history,
                                                         HistoryEntry entry);

}  // namespace ozlyn
