// The History screen's view model: the active workspace's log entries, each with its kind's
// label and colour role, grouped by the local day they were made on. Read-only.
#pragma once

#include "state/json_value.h"
#include "store/app_store.h"

namespace ozlyn {

// Groups follow the log's order (newest first), by first appearance, and keep it inside each
// group. The day headings ("Today", "Yesterday", a date) and the relative times depend on the
// clock and are left to the page. The JSON shape is documented in docs/bridge-api.md.
[[nodiscard]] JsonValue historyView(StoreSession& session);

}  // namespace ozlyn
